#pragma once
#include <memory>

#include "app/AudioClip.h"
#include "platform/Callback.h"

// A sound source of the scene: a clip, a loop flag, a volume and one volume
// fade at a time, advanced by its owner's frame step. The owner decides how the
// sources reach the audio output.
class AudioSource {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float volume = 1;

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // Seconds since Play.
    double time() const { return time_; }
    // Counts the Play calls, so an owner sees a replay of the same clip.
    unsigned long plays() const { return plays_; }

    // Fades the volume to target over seconds (replacing a running fade, which
    // then never completes); onComplete runs when it reaches the end.
    void FadeVolume(float target, float seconds, platform::Callback onComplete = {});
    // Stops a running fade; with complete, jumps to its end and runs its completion.
    void KillFade(bool complete);
    bool fading() const { return fade_.active; }

    void Tick(double dt);

private:
    struct Fade {
        bool active = false;
        float from = 0, to = 0;
        double duration = 0, elapsed = 0;
        platform::Callback onComplete;
    };
    Fade fade_;
    bool playing_ = false;
    double time_ = 0;
    unsigned long plays_ = 0;
};
