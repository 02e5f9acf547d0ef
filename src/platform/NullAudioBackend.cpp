/*
 * Plays nothing, but keeps clips, music and sources as state and logs the playback requests it
 * accepts in calls, where they can be read back. audio() hands out the installed backend, or a
 * built-in silent one while none is set. Loading a clip gives the id that later requests name, and
 * a source must be created before it can play; requests naming an unknown clip or source change
 * nothing and leave no entry.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/AudioBackend.h"
#include "platform/Log.h"

namespace platform {

namespace {
// Clamping would let NaN through, since it compares false with both bounds, so NaN is turned into
// silence first.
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
    // A length wavLength cannot give is stored as 0, the same answer clipLength gives for an
    // unknown id.
    clips_.push_back({id, {name, wavLength(bytes).value_or(0)}});
    return id;
}

void NullAudioBackend::unloadClip(ClipId clip) {
    std::erase_if(clips_, [&](auto& c) { return c.first == clip; });
    // Forgets the music too, so a later pause or resume does nothing; no stopMusic entry is
    // logged.
    if (music_ == clip) music_ = 0;
}

void NullAudioBackend::prepareClip(ClipId clip) {
    for (auto& [id, c] : clips_)
        if (id == clip) c.prepared = true;
}

bool NullAudioBackend::prepared(ClipId clip) const {
    for (const auto& [id, c] : clips_)
        if (id == clip) return c.prepared;
    return false;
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

// The pointer leads into the clip's entry, so use it before clips are loaded or unloaded.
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
    // The field that holds the volume for a sound carries the loop flag here: 1 for looped, 0 for
    // once.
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
    // Only a paused track resumes, so a second resume in a row logs nothing.
    if (music_ == 0 || !paused_) return;
    paused_ = false;
    calls.push_back({"resume", music_});
}

void NullAudioBackend::setMusicVolume(float volume) {
    musicVolume_ = clamp01(volume);
    calls.push_back({"volume", music_, musicVolume_});
}

SourceId NullAudioBackend::createSource() {
    const SourceId id = nextSource_++;
    sources_.push_back({id, {}});
    return id;
}

void NullAudioBackend::destroySource(SourceId id) {
    std::erase_if(sources_, [&](auto& s) { return s.first == id; });
}

NullAudioBackend::SourceState* NullAudioBackend::find(SourceId id) {
    for (auto& [sid, s] : sources_)
        if (sid == id) return &s;
    return nullptr;
}

const NullAudioBackend::SourceState* NullAudioBackend::source(SourceId id) const {
    return const_cast<NullAudioBackend*>(this)->find(id);
}

std::vector<SourceId> NullAudioBackend::sources() const {
    std::vector<SourceId> out;
    for (auto& [id, s] : sources_) out.push_back(id);
    return out;
}

void NullAudioBackend::sourcePlay(SourceId id, ClipId clip, bool loop) {
    SourceState* s = find(id);
    if (!s || !clipName(clip)) return;
    s->clip = clip;
    s->loop = loop;
    s->playing = true;
    calls.push_back({"play", clip, loop ? 1.0f : 0.0f, id});
}

void NullAudioBackend::sourcePlayOneShot(SourceId id, ClipId clip, float volumeScale) {
    SourceState* s = find(id);
    if (!s || !clipName(clip)) return;
    const float v = clamp01(volumeScale);
    s->oneShots.push_back({clip, v});
    calls.push_back({"oneShot", clip, v, id});
}

void NullAudioBackend::sourceStop(SourceId id) {
    SourceState* s = find(id);
    if (!s) return;
    s->playing = false;
    s->oneShots.clear();
    // The clip id is kept after a stop, so this entry and later ones still name it.
    calls.push_back({"stop", s->clip, 0, id});
}

void NullAudioBackend::sourceSetVolume(SourceId id, float volume) {
    SourceState* s = find(id);
    if (!s) return;
    s->volume = clamp01(volume);
    calls.push_back({"sourceVolume", s->clip, s->volume, id});
}

bool NullAudioBackend::sourceSetPitch(SourceId id, float pitch) {
    SourceState* s = find(id);
    if (!s) return false;
    // 5 becomes 3 and -4 becomes -3, while NaN or an infinity falls back to 1.
    s->pitch = std::isfinite(pitch) ? std::clamp(pitch, -3.0f, 3.0f) : 1.0f;
    calls.push_back({"pitch", s->clip, s->pitch, id});
    return true;
}

bool NullAudioBackend::sourcePlaying(SourceId id) const {
    const SourceState* s = source(id);
    // A one-shot still in the list makes the source count as playing, even when no main clip was
    // started.
    return s && (s->playing || !s->oneShots.empty());
}

}  // namespace platform
