#pragma once
#include "platform/Callback.h"
#include "platform/HookState.h"

// The level screen's sound player. The board rules ask for sounds by id; the
// screen installs the player (no player: silence). Its master volume is kept
// even while no player exists: the interface sounds' volume setter passes its
// value on.
class Match3SFX {
public:
    static constexpr int CreationMegaNormal = 6;
    static constexpr int CreationMegaChampi = 7;
    static constexpr int EffetMega = 8;
    static constexpr int EffetEclair = 9;
    static constexpr int CreationSuperNormal = 10;
    static constexpr int CreationSuperChampi = 11;

    static inline platform::Delegate<int> PlayFXHook{};
    static void PlayFX(int id) { PlayFXHook(id); }
    static platform::HookStates Hooks() { return {{"Match3SFX.PlayFXHook", PlayFXHook.isNull()}}; }

    static float Volume() { return _volume; }
    // The master volume becomes value x 0.4.
    static void SetVolume(float value) { _volume = value * 0.4f; }

private:
    static inline float _volume = 0.4f;
};
