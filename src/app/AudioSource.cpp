#include "app/AudioSource.h"

#include <algorithm>

void AudioSource::Play() {
    playing_ = true;
    time_ = 0;
    ++plays_;
}

void AudioSource::Stop() {
    playing_ = false;
    time_ = 0;
}

void AudioSource::FadeVolume(float target, float seconds, platform::Callback onComplete) {
    fade_ = Fade{true, volume, target, std::max(0.0, static_cast<double>(seconds)), 0, std::move(onComplete)};
    if (fade_.duration <= 0) KillFade(true);
}

void AudioSource::KillFade(bool complete) {
    if (!fade_.active) return;
    Fade f = std::move(fade_);
    fade_ = {};
    if (!complete) return;
    volume = f.to;
    f.onComplete();
}

void AudioSource::Tick(double dt) {
    if (playing_) {
        time_ += dt;
        if (!loop && clip && clip->length() > 0 && time_ >= clip->length()) playing_ = false;
    }
    if (!fade_.active) return;
    fade_.elapsed += dt;
    if (fade_.elapsed >= fade_.duration) {
        KillFade(true);
        return;
    }
    const double k = fade_.elapsed / fade_.duration;
    volume = static_cast<float>(fade_.from + (fade_.to - fade_.from) * k);
}
