#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/WavFormat.h"

namespace platform {

using ClipId = std::uint32_t;    // 0: no clip
using SourceId = std::uint32_t;  // 0: no source

// Sound output: clips decoded from bytes (WAV, OGG, MP3), interface sounds on
// free channels, one music stream with volume and pause, and sources.
//
// A source is one voice of the scene: its own clip (looping or not, restarted
// by each play) and any number of one-shots over it, all at the source's
// volume (a one-shot's own factor times it), so several sources sound at once
// with their own volumes; two music tracks cross-fade on two sources.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string name() const = 0;

    // 0 and a log line when the bytes are not a clip it can read.
    virtual ClipId loadClip(std::span<const std::uint8_t> bytes, const std::string& name) = 0;
    virtual void unloadClip(ClipId clip) = 0;
    // Seconds; 0 for an unknown clip.
    virtual double clipLength(ClipId clip) const = 0;
    // Readies the clip for the output now (the mixer decodes it), so that its
    // first play costs no more than the others. Unknown ids are ignored.
    virtual void prepareClip(ClipId /*clip*/) {}

    // Volumes are 0..1 (clamped).
    virtual void playSound(ClipId clip, float volume = 1.0f) = 0;
    virtual void stopSounds() = 0;

    virtual void playMusic(ClipId clip, bool loop = true) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual float musicVolume() const = 0;
    virtual bool musicPlaying() const = 0;  // a track is set and not paused
    virtual bool musicPaused() const = 0;
    virtual ClipId currentMusic() const = 0;

    // Sources. Unknown ids are ignored.
    virtual SourceId createSource() = 0;
    // Silences its sounds.
    virtual void destroySource(SourceId source) = 0;
    // Replaces the source's clip and plays it from the start.
    virtual void sourcePlay(SourceId source, ClipId clip, bool loop) = 0;
    // Plays over whatever the source plays, at volumeScale x its volume.
    virtual void sourcePlayOneShot(SourceId source, ClipId clip, float volumeScale = 1.0f) = 0;
    // Its clip and its one-shots.
    virtual void sourceStop(SourceId source) = 0;
    virtual void sourceSetVolume(SourceId source, float volume) = 0;
    // False when this output cannot change the pitch (the source plays at 1).
    virtual bool sourceSetPitch(SourceId source, float pitch) = 0;
    // The output still sounds something of it.
    virtual bool sourcePlaying(SourceId source) const = 0;
};

// Records every call; clip lengths come from WAV headers or setClipLength.
class NullAudioBackend final : public AudioBackend {
public:
    struct Call {
        // "sound", "music", "stopMusic", "pause", "resume", "volume", "stopSounds";
        // per source: "play", "oneShot", "stop", "sourceVolume", "pitch"
        std::string op;
        ClipId clip = 0;
        float value = 0;  // volume, or 1 for a looping track, or the pitch
        SourceId source = 0;
    };
    // What a source sounds now, as far as calls tell: the clip plays until
    // stopped (the recording has no clock).
    struct SourceState {
        ClipId clip = 0;
        bool loop = false;
        bool playing = false;
        float volume = 1;
        float pitch = 1;
        std::vector<std::pair<ClipId, float>> oneShots;  // since the last stop
    };

    std::string name() const override { return "null"; }
    ClipId loadClip(std::span<const std::uint8_t> bytes, const std::string& name) override;
    void unloadClip(ClipId clip) override;
    double clipLength(ClipId clip) const override;
    void setClipLength(ClipId clip, double seconds);
    const std::string* clipName(ClipId clip) const;
    void prepareClip(ClipId clip) override;
    bool prepared(ClipId clip) const;

    void playSound(ClipId clip, float volume = 1.0f) override;
    void stopSounds() override { calls.push_back({"stopSounds"}); }
    void playMusic(ClipId clip, bool loop = true) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    float musicVolume() const override { return musicVolume_; }
    bool musicPlaying() const override { return music_ != 0 && !paused_; }
    bool musicPaused() const override { return paused_; }
    ClipId currentMusic() const override { return music_; }

    SourceId createSource() override;
    void destroySource(SourceId source) override;
    void sourcePlay(SourceId source, ClipId clip, bool loop) override;
    void sourcePlayOneShot(SourceId source, ClipId clip, float volumeScale = 1.0f) override;
    void sourceStop(SourceId source) override;
    void sourceSetVolume(SourceId source, float volume) override;
    bool sourceSetPitch(SourceId source, float pitch) override;
    bool sourcePlaying(SourceId source) const override;
    // Null for an unknown or destroyed source.
    const SourceState* source(SourceId id) const;
    // The live sources, in creation order.
    std::vector<SourceId> sources() const;

    std::vector<Call> calls;

private:
    struct Clip {
        std::string name;
        double length = 0;
        bool prepared = false;
    };
    std::vector<std::pair<ClipId, Clip>> clips_;
    ClipId next_ = 1;
    ClipId music_ = 0;
    bool paused_ = false;
    float musicVolume_ = 1;
    std::vector<std::pair<SourceId, SourceState>> sources_;
    SourceId nextSource_ = 1;
    SourceState* find(SourceId id);
};

// The process-wide audio output the game's sound code plays through: the
// player's backend once it runs, a recording null backend before (and in tests).
AudioBackend& audio();
// Installs a backend (null: back to the built-in null one); the caller keeps it alive.
void setAudio(AudioBackend* backend);

// SDL2_mixer on the default audio device (SDL_AUDIODRIVER=disk or dummy in CI).
// unheard: nobody listens (an offscreen run), so unless SDL_AUDIODRIVER names
// a driver, mix into SDL's silent dummy device instead of probing sound cards.
// Null when no device can be opened.
std::unique_ptr<AudioBackend> createSdlAudioBackend(std::string* error = nullptr, bool unheard = false);

}  // namespace platform
