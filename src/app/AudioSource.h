#pragma once
#include <memory>
#include <vector>

#include "app/AudioClip.h"
#include "platform/AudioBackend.h"
#include "platform/Callback.h"
#include "platform/Component.h"

// A sound source of the scene, one voice of the audio output: its clip (looping
// or not, restarted by each Play), one-shots over it, a volume (with one fade
// at a time) and a pitch where the output allows. Several sources sound at
// once, each at its own volume. Time runs on the unscaled frame clock (sound
// keeps its pace whatever the time scale); the output follows every change at
// the end of the source's frame step, or at once on Play, PlayOneShot and Stop.
class AudioSource : public platform::Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float volume = 1;
    float pitch = 1;

    void Play();
    void Stop();
    // Plays clip once over the source's sound, at volumeScale x the volume.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
    // The clip, or a one-shot, is sounding.
    bool isPlaying() const { return playing_ || !oneShots_.empty(); }
    // Only the clip (not the one-shots).
    bool clipPlaying() const { return playing_; }
    // Seconds since Play.
    double time() const { return time_; }
    // Counts the Play calls, so an owner sees a replay of the same clip.
    unsigned long plays() const { return plays_; }
    // False when the output plays this source at pitch 1 whatever is asked.
    bool pitchHonoured() const { return pitchHonoured_; }
    // The output's id of this source (0 until it first plays).
    platform::SourceId outputId() const { return output_ == &platform::audio() ? id_ : 0; }

    // Fades the volume to target over seconds (replacing a running fade, which
    // then never completes); onComplete runs when it reaches the end.
    void FadeVolume(float target, float seconds, platform::Callback onComplete = {});
    // Stops a running fade; with complete, jumps to its end and runs its completion.
    void KillFade(bool complete);
    bool fading() const { return fade_.active; }

    // The frame step (the component's own Update runs it).
    void Tick(double dt);
    // Tells the output the volume and pitch when they changed.
    void Sync();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct Fade {
        bool active = false;
        float from = 0, to = 0;
        double duration = 0, elapsed = 0;
        platform::Callback onComplete;
    };
    platform::SourceId ensureOutput();
    Fade fade_;
    bool playing_ = false;
    double time_ = 0;
    unsigned long plays_ = 0;
    std::vector<double> oneShots_;  // seconds left of each
    platform::AudioBackend* output_ = nullptr;
    platform::SourceId id_ = 0;
    float sentVolume_ = -1, sentPitch_ = 1;
    bool pitchHonoured_ = true;
};
