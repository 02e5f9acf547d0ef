#pragma once

// The music player. Its volume: 1 when the music switch is on, 0 when it is
// off, 0.1 while the game is paused or a web page is open.
class MusicManager {
public:
    static float Volume() { return volume_; }
    static void SetVolume(float v) { volume_ = v; }

private:
    static inline float volume_ = 1;
};
