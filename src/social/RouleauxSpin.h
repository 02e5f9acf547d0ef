#pragma once
#include <array>
#include <cstdint>

#include "platform/Callback.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "social/RouleauSpin.h"

// The slot machine's three reels: started together, stopped on the server's
// three symbols, and the end callback once the third has stopped. At rest
// they show three different symbols; the middle reel turns the other way.
class RouleauxSpin : public platform::Component {
public:
    platform::Ref<RouleauSpin> slot1, slot2, slot3;

    // The symbol images of the strips (1 gem, 2 mushroom, 3 token, 4 pink
    // pig, 5 gold pig) on a new image object.
    static void HabillerIcone(platform::GameObject* o, std::int32_t symbole);

    // `seed` makes the start symbols and the extra turns repeatable.
    void Init(platform::Callback end, std::uint64_t seed);
    void start_anim();
    void stopAt(std::int32_t s1, std::int32_t s2, std::int32_t s3);
    void _slotEnd();
    // Drops the end callback; a reel still turning stops on the gem.
    void Reset();
    void initPos(std::int32_t s1, std::int32_t s2, std::int32_t s3);
    platform::GameObject* getItem(std::int32_t reel) const;
    void releaseItem(std::int32_t reel);
    RouleauSpin* Slot(std::int32_t reel) const;

protected:
    void OnDestroy() override { _callbackEnd = {}; }

private:
    std::int32_t _nbEnded = 0;
    platform::Callback _callbackEnd;
};
