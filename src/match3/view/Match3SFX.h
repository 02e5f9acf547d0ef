#pragma once
#include <array>
#include <memory>
#include <vector>

#include "app/AudioClip.h"
#include "app/AudioSource.h"
#include "match3/rules/SonsMatch3.h"
#include "platform/Callback.h"
#include "platform/Component.h"
#include "platform/Ref.h"

// The level screen's sound player, one per match-3 scene. Anything on the
// board or the HUD plays a sound by id (SonsMatch3) without holding the
// player; each play returns the clip's length so the caller can time its next
// step. Sounds are one-shots on the scene's sources tagged "sfx_m3": the first
// idle one, else the next in turn. Without a player (no level loaded), or for
// an id outside the table, nothing sounds and 0 is returned. The master volume
// is kept even while no player exists: the interface sounds' volume setter
// passes its value on.
class Match3SFX : public platform::Component {
public:
    static constexpr int CreationMegaNormal = SonsMatch3::CreationMegaNormal;
    static constexpr int CreationMegaChampi = SonsMatch3::CreationMegaChampi;
    static constexpr int EffetMega = SonsMatch3::EffetMega;
    static constexpr int EffetEclair = SonsMatch3::EffetEclair;
    static constexpr int CreationSuperNormal = SonsMatch3::CreationSuperNormal;
    static constexpr int CreationSuperChampi = SonsMatch3::CreationSuperChampi;
    static constexpr const char* SourceTag = "sfx_m3";

    // The clip of each id, set by the scene (slot 0 stays empty).
    std::array<std::shared_ptr<AudioClip>, SonsMatch3Table::Count> clips{};
    // The sources played on, taken from the tagged objects when the player starts.
    std::vector<platform::Ref<AudioSource>> sources;
    int lastSrc = 0;

    // Sees every sound asked for, played or not (tests record them).
    static inline platform::Delegate<int> PlayFXHook{};

    static float PlayFX(int id) { return doPlay(id); }
    // Combo_1..Combo_9, Compliment1..3 and the jingles level1..level14.
    static float PlayCombo(int numero) { return doPlay(numero + 16); }
    static float PlayCompliment(int numero) { return doPlay(numero + 31); }
    static float PlayLevel(int numero) { return doPlay(numero + 34); }
    static float doPlay(int id);

    // The player of the loaded level, or none.
    static Match3SFX* Instance() { return instance_.get(); }
    // The source to play on next: the first idle one, else the one after the
    // last used; none when the scene has no live source.
    AudioSource* source();

    static float Volume() { return _volume; }
    // The master volume becomes value x 0.4, on the player's sources too.
    static void SetVolume(float value);
    // Makes the interface sounds' volume reach this player (called by the boot).
    static void InstallHooks();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void takeSources();

    static inline float _volume = 0.4f;
    static inline platform::Ref<Match3SFX> instance_{};
};
