#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/AudioBackend.h"
#include "platform/Log.h"

namespace platform {

namespace {
float clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

namespace {
AudioBackend*& installedAudio() {
    static AudioBackend* a = nullptr;
    return a;
}
}  // namespace

AudioBackend& audio() {
    static NullAudioBackend fallback;
    AudioBackend* a = installedAudio();
    return a ? *a : fallback;
}

void setAudio(AudioBackend* backend) { installedAudio() = backend; }

ClipId NullAudioBackend::loadClip(std::span<const std::uint8_t> bytes, const std::string& name) {
    if (bytes.empty()) {
        logLine(LogLevel::Warning, "audio: empty clip " + name);
        return 0;
    }
    ClipId id = next_++;
    clips_.push_back({id, {name, wavLength(bytes).value_or(0)}});
    return id;
}

void NullAudioBackend::unloadClip(ClipId clip) {
    std::erase_if(clips_, [&](auto& c) { return c.first == clip; });
    if (music_ == clip) music_ = 0;
}

double NullAudioBackend::clipLength(ClipId clip) const {
    for (auto& [id, c] : clips_)
        if (id == clip) return c.length;
    return 0;
}

void NullAudioBackend::setClipLength(ClipId clip, double seconds) {
    for (auto& [id, c] : clips_)
        if (id == clip) c.length = seconds;
}

const std::string* NullAudioBackend::clipName(ClipId clip) const {
    for (auto& [id, c] : clips_)
        if (id == clip) return &c.name;
    return nullptr;
}

void NullAudioBackend::playSound(ClipId clip, float volume) {
    if (!clipName(clip)) return;
    calls.push_back({"sound", clip, clamp01(volume)});
}

void NullAudioBackend::playMusic(ClipId clip, bool loop) {
    if (!clipName(clip)) return;
    music_ = clip;
    paused_ = false;
    calls.push_back({"music", clip, loop ? 1.0f : 0.0f});
}

void NullAudioBackend::stopMusic() {
    music_ = 0;
    paused_ = false;
    calls.push_back({"stopMusic"});
}

void NullAudioBackend::pauseMusic() {
    if (music_ == 0) return;
    paused_ = true;
    calls.push_back({"pause", music_});
}

void NullAudioBackend::resumeMusic() {
    if (music_ == 0 || !paused_) return;
    paused_ = false;
    calls.push_back({"resume", music_});
}

void NullAudioBackend::setMusicVolume(float volume) {
    musicVolume_ = clamp01(volume);
    calls.push_back({"volume", music_, musicVolume_});
}

}  // namespace platform
