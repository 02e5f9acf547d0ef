// Sound through SDL2_mixer: interface sounds as chunks, the music as a stream,
// and sources as chunks on mixer channels.
//
// SDL2_mixer has a single music stream, so two tracks cannot overlap there.
// Sources play decoded chunks on ordinary channels instead: each source's clip
// and one-shots take free channels (the channel count grows up to a bound), so
// two music tracks on two sources truly mix during a cross-fade. A decoded
// track costs about 10 MB a minute; chunks not sounding are freed once the
// decoded total passes a budget, and decoded again when played next.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/AudioBackend.h"
#include "platform/Log.h"

namespace platform {
namespace {

// NaN is handled first because clamp would pass it through, and rounding it to an integer volume
// has no meaningful result.
float clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
// Maps 0..1 onto the mixer's 0..128, so 0.5 becomes 64.
int mixVolume(float v) { return static_cast<int>(std::lround(clamp01(v) * MIX_MAX_VOLUME)); }

// Two playback paths share one clip table. The music methods stream a clip through Mix_Music,
// while interface sounds and sources go through start(), which gets the decoded chunk and takes a
// channel. owners_ has one entry for each mixer channel and records what was last started there.
// An entry is not cleared when its sound ends by itself, so it counts as live only while
// sounding() confirms it. open() must succeed before clips are loaded or played.
class SdlAudioBackend final : public AudioBackend {
    // A stored clip always has its music stream. The chunk is null until the first play or
    // prepareClip, and again after trimming; it is decoded from the same bytes, so they are kept
    // for the clip's whole life.
    struct Clip {
        std::string name;
        std::vector<std::uint8_t> bytes;
        Mix_Music* music = nullptr;
        Mix_Chunk* chunk = nullptr;
        double length = 0;
        unsigned long lastUse = 0;
    };
    // Holds only the volume; which channels a source is using is found by searching owners_.
    struct Source {
        float volume = 1;
    };

public:
    // Playback stops before the memory it reads is freed, and chunks and streams are freed while
    // the mixer is still open. The two flags let this also undo an open() that started SDL audio
    // but could not open the mixer.
    ~SdlAudioBackend() override {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        for (auto& [id, c] : clips_) release(c);
        clips_.clear();
        if (open_) Mix_CloseAudio();
        if (audioUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool open(std::string* error, bool unheard) {
        const char* env = std::getenv("SDL_AUDIODRIVER");
        // SDL picks its driver when the audio subsystem starts, so the hint must come first. A
        // driver named in the environment wins over unheard.
        if (unheard && !(env && *env)) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            if (error) *error = SDL_GetError();
            return false;
        }
        audioUp_ = true;
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
        // 1024 frames at 44100 Hz make a buffer of about 23 ms.
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            if (error) *error = Mix_GetError();
            return false;
        }
        open_ = true;
        // owners_ is sized from the count the mixer reports, so the two stay in step.
        channels_ = Mix_AllocateChannels(kFirstChannels);
        owners_.assign(static_cast<std::size_t>(channels_), {});
        return true;
    }

    std::string name() const override {
        const char* d = SDL_GetCurrentAudioDriver();
        return std::string("sdl-mixer/") + (d ? d : "?");
    }

    ClipId loadClip(std::span<const std::uint8_t> bytes, const std::string& name) override {
        if (bytes.empty() || bytes.size() > 0x7fffffff) {
            logLine(LogLevel::Warning, "audio: cannot read clip " + name);
            return 0;
        }
        Clip c;
        c.name = name;
        c.bytes.assign(bytes.begin(), bytes.end());
        // The stream reads the clip's own copy of the bytes for as long as it lives.
        c.music = Mix_LoadMUS_RW(SDL_RWFromConstMem(c.bytes.data(), static_cast<int>(c.bytes.size())), 1);
        if (!c.music) {
            logLine(LogLevel::Warning, "audio: cannot read clip " + name + ": " + Mix_GetError());
            return 0;
        }
        // The mixer gives a negative duration when it cannot tell; the WAV header is tried next,
        // and 0 stands for an unknown length.
        double d = Mix_MusicDuration(c.music);
        c.length = d > 0 ? d : wavLength(c.bytes).value_or(0);
        ClipId id = next_++;
        clips_.emplace(id, std::move(c));
        // The map node moved the vector, not its buffer, so the stream's pointer stays valid.
        return id;
    }

    // Decoding ahead spares the first play that delay. It also counts as a use, so the clip
    // becomes the last choice for trimming.
    void prepareClip(ClipId clip) override {
        if (auto it = clips_.find(clip); it != clips_.end()) chunkOf(it->second);
    }

    void unloadClip(ClipId clip) override {
        auto it = clips_.find(clip);
        if (it == clips_.end()) return;
        if (music_ == clip) stopMusic();
        // Matches on the recorded chunk without asking sounding(), so entries of ended sounds are
        // cleared too and none keeps pointing at the chunk about to be freed.
        for (int c = 0; c < channels_; ++c)
            if (it->second.chunk && owners_[static_cast<std::size_t>(c)].chunk == it->second.chunk) halt(c);
        // The size must come off the total before release(), while the chunk can still be read.
        if (it->second.chunk) decoded_ -= it->second.chunk->alen;
        release(it->second);
        clips_.erase(it);
    }

    double clipLength(ClipId clip) const override {
        auto it = clips_.find(clip);
        return it == clips_.end() ? 0 : it->second.length;
    }

    // Source 0 marks an interface sound. Real source ids start at 1, so no source's stop or volume
    // call reaches it.
    void playSound(ClipId clip, float volume) override { start(0, clip, false, volume, false); }

    // This halts every channel, those of sources included; the music stream is separate and goes
    // on.
    void stopSounds() override {
        Mix_HaltChannel(-1);
        for (auto& o : owners_) o = {};
    }

    void playMusic(ClipId clip, bool loop) override {
        auto it = clips_.find(clip);
        if (it == clips_.end()) return;
        if (Mix_PlayMusic(it->second.music, loop ? -1 : 1) != 0) {
            logLine(LogLevel::Warning, "audio: cannot play music " + it->second.name + ": " + Mix_GetError());
            return;
        }
        Mix_VolumeMusic(mixVolume(volume_));
        music_ = clip;
        paused_ = false;
    }
    void stopMusic() override {
        Mix_HaltMusic();
        music_ = 0;
        paused_ = false;
    }
    void pauseMusic() override {
        if (!music_) return;
        Mix_PauseMusic();
        paused_ = true;
    }
    void resumeMusic() override {
        if (!music_) return;
        Mix_ResumeMusic();
        paused_ = false;
    }
    void setMusicVolume(float volume) override {
        // The volume is remembered even when no music plays, and playMusic applies it to the next
        // track.
        volume_ = clamp01(volume);
        Mix_VolumeMusic(mixVolume(volume_));
    }
    float musicVolume() const override { return volume_; }
    bool musicPlaying() const override { return music_ != 0 && !paused_; }
    bool musicPaused() const override { return paused_; }
    ClipId currentMusic() const override { return music_; }

    SourceId createSource() override {
        const SourceId id = nextSource_++;
        sources_[id] = {};
        return id;
    }
    void destroySource(SourceId id) override {
        // Sounds are stopped along with the source, so no channel goes on playing for an id that
        // no longer exists.
        sourceStop(id);
        sources_.erase(id);
    }
    void sourcePlay(SourceId id, ClipId clip, bool loop) override {
        auto it = sources_.find(id);
        if (it == sources_.end()) return;
        // The source's clip replaces the one before; its one-shots go on.
        for (std::size_t c = 0; c < owners_.size(); ++c)
            if (owners_[c].source == id && owners_[c].main && sounding(static_cast<int>(c))) halt(static_cast<int>(c));
        // A channel halted just above is free again, so the new clip can take it even when all the
        // others are busy.
        start(id, clip, loop, it->second.volume, true);
    }
    void sourcePlayOneShot(SourceId id, ClipId clip, float scale) override {
        auto it = sources_.find(id);
        if (it == sources_.end()) return;
        const int ch = start(id, clip, false, it->second.volume * clamp01(scale), false);
        // start() records a scale of 1, so the one-shot's own scale is stored afterwards for
        // sourceSetVolume. With source volume 0.5 and scale 0.5 it starts at 0.25, mixer volume
        // 32; raising the source to 1 then gives 0.5, or 64.
        if (ch >= 0) owners_[static_cast<std::size_t>(ch)].scale = clamp01(scale);
    }
    void sourceStop(SourceId id) override {
        // Id 0 is excluded because it would match the interface sounds.
        for (std::size_t c = 0; c < owners_.size(); ++c)
            if (owners_[c].source == id && id != 0 && sounding(static_cast<int>(c))) halt(static_cast<int>(c));
    }
    void sourceSetVolume(SourceId id, float volume) override {
        auto it = sources_.find(id);
        if (it == sources_.end()) return;
        it->second.volume = clamp01(volume);
        for (std::size_t c = 0; c < owners_.size(); ++c)
            if (owners_[c].source == id && sounding(static_cast<int>(c)))
                Mix_Volume(static_cast<int>(c), mixVolume(it->second.volume * owners_[c].scale));
    }
    bool sourceSetPitch(SourceId id, float pitch) override {
        // The mixer's channels have no pitch: every source plays at 1.
        if (sources_.count(id) && pitch != 1.0f && !pitchLogged_) {
            pitchLogged_ = true;
            logLine(LogLevel::Info, "audio: this mixer plays every source at pitch 1");
        }
        return false;
    }
    bool sourcePlaying(SourceId id) const override {
        for (std::size_t c = 0; c < owners_.size(); ++c)
            if (owners_[c].source == id && id != 0 && sounding(static_cast<int>(c))) return true;
        return false;
    }

private:
    static constexpr int kFirstChannels = 16;
    static constexpr int kMostChannels = 64;
    // 192 MiB, about 19 minutes of 16-bit stereo at 44100 Hz.
    static constexpr std::size_t kDecodedBudget = 192u << 20;

    // Who plays on a channel; a channel whose sound has ended is free.
    struct Owner {
        SourceId source = 0;  // 0: an interface sound
        // Set for the clip started by sourcePlay, which the next sourcePlay replaces; one-shots
        // and interface sounds leave it false.
        bool main = false;
        float scale = 1;
        Mix_Chunk* chunk = nullptr;
    };

    // The channel must be active and still hold the recorded chunk, so neither an ended sound nor
    // an outdated entry passes.
    bool sounding(int c) const {
        const Owner& o = owners_[static_cast<std::size_t>(c)];
        return o.chunk && Mix_Playing(c) && Mix_GetChunk(c) == o.chunk;
    }
    void halt(int c) {
        Mix_HaltChannel(c);
        owners_[static_cast<std::size_t>(c)] = {};
    }
    // Takes the first channel that is not sounding, and otherwise doubles the count, from 16 to 32
    // to 64. The old count is then the index of the first new channel, which is free. When the
    // mixer grants no more, the result is -1 and the warning is logged once per backend.
    int freeChannel() {
        for (int c = 0; c < channels_; ++c)
            if (!sounding(c)) return c;
        if (channels_ < kMostChannels) {
            const int before = channels_;
            channels_ = Mix_AllocateChannels(std::min(kMostChannels, channels_ * 2));
            owners_.resize(static_cast<std::size_t>(channels_));
            if (channels_ > before) return before;
        }
        if (!busyLogged_) {
            busyLogged_ = true;
            logLine(LogLevel::Warning, "audio: all " + std::to_string(channels_) + " channels are busy; a sound is dropped");
        }
        return -1;
    }
    // Decodes on first use and returns the same chunk afterwards. A failed decode gives null and
    // leaves the clip undecoded, so a later play tries again.
    Mix_Chunk* chunkOf(Clip& c) {
        if (!c.chunk) {
            c.chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(c.bytes.data(), static_cast<int>(c.bytes.size())), 1);
            if (!c.chunk) {
                logLine(LogLevel::Warning, "audio: cannot play " + c.name + ": " + Mix_GetError());
                return nullptr;
            }
            decoded_ += c.chunk->alen;
            // The new chunk is not sounding yet and its lastUse is not stamped, so without being
            // named here it could be freed just before start() plays it.
            trimDecoded(&c);
        }
        c.lastUse = ++uses_;
        return c.chunk;
    }
    // Frees the decoded chunks that sound nowhere, least recently used first,
    // until the total is under the budget.
    void trimDecoded(const Clip* keep) {
        // Each round frees one chunk and searches again. If the chunks left are all sounding or
        // being kept, it gives up and the total stays over the budget until a later decode trims
        // again.
        while (decoded_ > kDecodedBudget) {
            Clip* oldest = nullptr;
            for (auto& [id, c] : clips_) {
                if (!c.chunk || &c == keep || chunkSounding(c.chunk)) continue;
                if (!oldest || c.lastUse < oldest->lastUse) oldest = &c;
            }
            if (!oldest) return;
            decoded_ -= oldest->chunk->alen;
            Mix_FreeChunk(oldest->chunk);
            oldest->chunk = nullptr;
        }
    }
    bool chunkSounding(const Mix_Chunk* k) const {
        for (int c = 0; c < channels_; ++c)
            if (owners_[static_cast<std::size_t>(c)].chunk == k && sounding(c)) return true;
        return false;
    }
    // The shared path for interface sounds, source clips and one-shots. Gives the channel used, or
    // -1 when the clip is unknown or cannot be decoded, no channel is free, or the mixer refuses.
    int start(SourceId source, ClipId clip, bool loop, float volume, bool main) {
        auto it = clips_.find(clip);
        if (it == clips_.end()) return -1;
        Mix_Chunk* chunk = chunkOf(it->second);
        if (!chunk) return -1;
        const int c = freeChannel();
        if (c < 0) return -1;
        // A channel keeps the volume of its previous sound, so the new one is set before playing
        // starts.
        Mix_Volume(c, mixVolume(volume));
        // Here the count is of repeats after the first pass, so 0 plays once; Mix_PlayMusic counts
        // passes and takes 1 for that.
        if (Mix_PlayChannel(c, chunk, loop ? -1 : 0) < 0) {
            logLine(LogLevel::Warning, "audio: cannot play " + it->second.name + ": " + Mix_GetError());
            return -1;
        }
        owners_[static_cast<std::size_t>(c)] = {source, main, 1, chunk};
        return c;
    }

    // Leaves decoded_ alone, so a caller that goes on using the backend adjusts the total itself,
    // as unloadClip does.
    static void release(Clip& c) {
        if (c.chunk) Mix_FreeChunk(c.chunk);
        if (c.music) Mix_FreeMusic(c.music);
        c.chunk = nullptr;
        c.music = nullptr;
    }

    bool audioUp_ = false, open_ = false;
    std::map<ClipId, Clip> clips_;
    ClipId next_ = 1;
    ClipId music_ = 0;
    bool paused_ = false;
    float volume_ = 1;
    std::map<SourceId, Source> sources_;
    SourceId nextSource_ = 1;
    std::vector<Owner> owners_;
    int channels_ = 0;
    // The bytes of all chunks held now: raised in chunkOf, lowered in trimDecoded and unloadClip.
    std::size_t decoded_ = 0;
    // Goes up with each use of a chunk and is copied to lastUse, giving an order of use without a
    // clock.
    unsigned long uses_ = 0;
    bool busyLogged_ = false, pitchLogged_ = false;
};

}  // namespace

std::unique_ptr<AudioBackend> createSdlAudioBackend(std::string* error, bool unheard) {
    auto b = std::make_unique<SdlAudioBackend>();
    // On failure the half-opened backend is destroyed here, and its destructor undoes the steps
    // that had succeeded.
    if (!b->open(error, unheard)) return nullptr;
    return b;
}

}  // namespace platform
