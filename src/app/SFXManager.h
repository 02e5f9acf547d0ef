#pragma once

// The interface-sound player. Its master volume: 1 when the sound switch is
// on, 0 when it is off.
class SFXManager {
public:
    static float Volume() { return volume_; }
    static void SetVolume(float v) { volume_ = v; }

private:
    static inline float volume_ = 1;
};
