// Sound through SDL2_mixer: interface sounds as chunks, the music as a stream.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "platform/AudioBackend.h"
#include "platform/Log.h"

namespace platform {
namespace {

float clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
int mixVolume(float v) { return static_cast<int>(std::lround(clamp01(v) * MIX_MAX_VOLUME)); }

class SdlAudioBackend final : public AudioBackend {
public:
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
        if (unheard && !(env && *env)) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            if (error) *error = SDL_GetError();
            return false;
        }
        audioUp_ = true;
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            if (error) *error = Mix_GetError();
            return false;
        }
        open_ = true;
        Mix_AllocateChannels(16);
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
        double d = Mix_MusicDuration(c.music);
        c.length = d > 0 ? d : wavLength(c.bytes).value_or(0);
        ClipId id = next_++;
        clips_.emplace(id, std::move(c));
        // The map node moved the vector, not its buffer, so the stream's pointer stays valid.
        return id;
    }

    void unloadClip(ClipId clip) override {
        auto it = clips_.find(clip);
        if (it == clips_.end()) return;
        if (music_ == clip) stopMusic();
        release(it->second);
        clips_.erase(it);
    }

    double clipLength(ClipId clip) const override {
        auto it = clips_.find(clip);
        return it == clips_.end() ? 0 : it->second.length;
    }

    void playSound(ClipId clip, float volume) override {
        auto it = clips_.find(clip);
        if (it == clips_.end()) return;
        Clip& c = it->second;
        if (!c.chunk) c.chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(c.bytes.data(), static_cast<int>(c.bytes.size())), 1);
        if (!c.chunk) {
            logLine(LogLevel::Warning, "audio: cannot play " + c.name + ": " + Mix_GetError());
            return;
        }
        int channel = Mix_PlayChannel(-1, c.chunk, 0);
        if (channel >= 0) Mix_Volume(channel, mixVolume(volume));
    }

    void stopSounds() override { Mix_HaltChannel(-1); }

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
        volume_ = clamp01(volume);
        Mix_VolumeMusic(mixVolume(volume_));
    }
    float musicVolume() const override { return volume_; }
    bool musicPlaying() const override { return music_ != 0 && !paused_; }
    bool musicPaused() const override { return paused_; }
    ClipId currentMusic() const override { return music_; }

private:
    struct Clip {
        std::string name;
        std::vector<std::uint8_t> bytes;
        Mix_Music* music = nullptr;
        Mix_Chunk* chunk = nullptr;
        double length = 0;
    };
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
};

}  // namespace

std::unique_ptr<AudioBackend> createSdlAudioBackend(std::string* error, bool unheard) {
    auto b = std::make_unique<SdlAudioBackend>();
    if (!b->open(error, unheard)) return nullptr;
    return b;
}

}  // namespace platform
