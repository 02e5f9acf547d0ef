#pragma once
#include <array>
#include <cstdint>

#include "platform/Callback.h"
#include "platform/Component.h"
#include "platform/Random.h"
#include "platform/Ref.h"
#include "platform/ui/RectTransform.h"

// One reel of the slot machine: a strip of the five symbols (and the first
// again, so it wraps without a gap) scrolled by its position p, p = k showing
// symbol k + 1. It starts, turns a whole strip every half second until told
// where to stop, then runs one or two more turns and stops there.
class RouleauSpin : public platform::Component {
public:
    static constexpr float FRAMERATE = 20.0f;
    static constexpr float START_TIME = 5;
    static constexpr float BOUCLE_TIME = 10;
    static constexpr float END_TIME = 10;
    static constexpr float OFFSET = -11;
    static constexpr float ZONE_WIDTH = 140;
    static constexpr float ZONE_HEIGHT = 196;
    static constexpr float ITM_HEIGHT = 160;
    static constexpr int NB_ITEMS = 5;
    // Reels crossing a symbol together tick once in this time.
    static constexpr double TICK_INTERVAL = 0.05;

    // Engine time of the last tick, shared by the three reels.
    static inline double lastTing = -1;
    // Ticks played since launch (the sound itself is fire-and-forget).
    static inline int tintements = 0;

    // Builds the strip; `seed` drives the extra turns of each stop.
    void Init(platform::Callback end, std::int32_t id, std::int32_t sens, std::uint64_t seed);
    void start_anim();
    // The stop symbol (1..5; -10 a random one of 2..5); kept within 1..5.
    void stopAt(std::int32_t symbol);

    float GetPosition() const { return _position; }
    // The tweens' setter: ticks when the strip crosses a symbol.
    void SetPosition(float p);
    void _setPosition(float p);
    // The index in the window: 0..4 at rest, 5 between the fifth and the repeated first.
    std::int32_t posActu() const { return PosActu(_position); }
    void setPosActu(float p) { _setPosition(p); }

    static std::int32_t PosActu(float p);
    // Where a reel at p going `sens` with `extra` more turns stops on `index`.
    static float CibleArret(float p, std::int32_t extra, std::int32_t sens, std::int32_t index);
    // The stop index of a symbol; -10 draws one from 1..4.
    static std::int32_t IndexArret(std::int32_t symbol, platform::Rng& rng);

    std::int32_t MustStop() const { return _mustStop; }
    void ForceStopIndex(std::int32_t index) { _mustStop = index; }
    bool Tourne() const { return tourne_; }
    platform::GameObject* getItemActu() const;
    void releaseItemActu();

protected:
    void OnDestroy() override;

private:
    void _roule();
    void _end();
    void tweenVers(float cible, float seconds, int ease, void (RouleauSpin::*fin)());

    platform::Callback _callbackEnd;
    std::array<platform::GameObject*, 6> _items{};
    float _position = 0;
    std::int32_t _mustStop = -1;
    std::int32_t _sens = 1;
    std::int32_t _id = 0;
    bool tourne_ = false;
    platform::Rng rand_;
};
