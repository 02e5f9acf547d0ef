#pragma once

// The match-3 sound player. For now its master volume, kept even while no
// player exists: the interface sounds' volume setter passes its value on.
class Match3SFX {
public:
    static float Volume() { return _volume; }
    // The master volume becomes value x 0.4.
    static void SetVolume(float value) { _volume = value * 0.4f; }

private:
    static inline float _volume = 0.4f;
};
