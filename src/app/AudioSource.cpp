/*
 * Plays a clip and one-shots through one source of the audio output and keeps its own clock of
 * what is still sounding. Play and PlayOneShot obtain the output's source through ensureOutput,
 * then call Sync so the sound begins at the right volume and pitch. Each frame Tick advances the
 * clip, the one-shots and the fade, and Sync sends only what changed.
 */
#include "app/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"

platform::SourceId AudioSource::ensureOutput() {
    auto& out = platform::audio();
    // A replaced output starts over; the old one is never called again.
    if (output_ != &out || !id_) {
        output_ = &out;
        id_ = out.createSource();
        // -1 lies outside the clamped 0..1 range, so the next Sync is sure to send the volume to
        // the new source.
        sentVolume_ = -1;
        sentPitch_ = 1;
    }
    return id_;
}

void AudioSource::Play() {
    time_ = 0;
    ++plays_;
    const platform::SourceId id = ensureOutput();
    Sync();
    // Without a clip the source falls silent. A clip of unknown length plays until stopped.
    const bool sounds = clip != nullptr && clip->playable();
    playing_ = sounds;
    if (sounds)
        output_->sourcePlay(id, clip->id(), loop);
    else
        output_->sourceStop(id);
}

void AudioSource::Stop() {
    playing_ = false;
    time_ = 0;
    oneShots_.clear();
    if (output_ == &platform::audio() && id_) output_->sourceStop(id_);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot || !oneShot->playable()) return;
    const platform::SourceId id = ensureOutput();
    Sync();
    output_->sourcePlayOneShot(id, oneShot->id(), std::isfinite(volumeScale) ? volumeScale : 0.0f);
    // A one-shot of unknown length is played but not counted, as isPlaying would otherwise never
    // turn false.
    if (oneShot->length() > 0) oneShots_.push_back(oneShot->length());
}

void AudioSource::Sync() {
    if (output_ != &platform::audio() || !id_) return;
    // A volume of 1.4 is sent as 1, and one that is not finite as 0.
    const float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (v != sentVolume_) {
        output_->sourceSetVolume(id_, v);
        sentVolume_ = v;
    }
    const float p = std::isfinite(pitch) ? pitch : 1.0f;
    if (p != sentPitch_) {
        pitchHonoured_ = output_->sourceSetPitch(id_, p);
        sentPitch_ = p;
    }
}

void AudioSource::FadeVolume(float target, float seconds, platform::Callback onComplete) {
    fade_ = Fade{true, volume, target, std::max(0.0, static_cast<double>(seconds)), 0, std::move(onComplete)};
    if (fade_.duration <= 0) KillFade(true);
}

void AudioSource::KillFade(bool complete) {
    if (!fade_.active) return;
    // Moved out and cleared before the completion runs, so that the callback can start a new fade
    // without it being overwritten.
    Fade f = std::move(fade_);
    fade_ = {};
    if (!complete) return;
    volume = f.to;
    f.onComplete();
}

void AudioSource::Update() { Tick(gameObject().engine().time().unscaledDeltaTime); }

void AudioSource::OnDestroy() {
    if (output_ == &platform::audio() && id_) output_->destroySource(id_);
    id_ = 0;
}

void AudioSource::Tick(double dt) {
    if (playing_) {
        time_ += dt;
        if (!loop && clip && clip->length() > 0 && time_ >= clip->length()) playing_ = false;
    }
    for (double& left : oneShots_) left -= dt;
    std::erase_if(oneShots_, [](double left) { return left <= 0; });
    if (fade_.active) {
        fade_.elapsed += dt;
        if (fade_.elapsed >= fade_.duration) {
            KillFade(true);
        } else {
            // Linear: a fade from 1 to 0 over 2 s stands at 0.75 after 0.5 s. The duration is
            // above zero here, since FadeVolume completes shorter ones at once.
            const double k = fade_.elapsed / fade_.duration;
            volume = static_cast<float>(fade_.from + (fade_.to - fade_.from) * k);
        }
    }
    Sync();
}
