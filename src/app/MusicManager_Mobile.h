#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/AudioSource.h"
#include "app/IMusicManager.h"
#include "app/MusicLoader.h"
#include "platform/Trackable.h"

// The music player over two sources: a new track comes in with a 2 s
// cross-fade, during which both tracks sound, each at its source's volume; a
// downloaded track whose length disagrees with the announced one by more than
// 2 s is fetched again bypassing the cache, at most 4 times per track between
// two initialisations. The sources step themselves on the frame loop.
class MusicManager_Mobile final : public IMusicManager, public platform::Trackable {
public:
    static constexpr int MAX_RELOADS = 4;
    static constexpr float FONDU = 2;

    MusicManager_Mobile(AudioSource* source_0, AudioSource* source_1);

    void Init(const std::vector<float>* lengths, const std::vector<float>* volumes) override;
    void SetVolume(float value) override;
    void PlayMusic(int id, const std::string& url, bool loop, platform::Callback onComplete) override;
    void StopMusic() override;
    void PauseMusic() override;
    void ResumeMusic() override;
    void PreloadMusics(const std::vector<int>& ids, platform::Delegate<float> onProgress,
                       platform::Callback onComplete) override;
    void Update(double dt) override;

    // The address of a track: the base entry and the track's entry of the music
    // addresses, in the "musiques/cbr/" folder; "" for an id without an entry.
    static std::string AdresseMusique(int id);

    // Stops the sound without forgetting the track asked for.
    void FadeOutCurrentMusic();

    int isPlaying = 0;
    std::unique_ptr<MusicLoader> loader = std::make_unique<MusicLoader>();
    std::vector<std::shared_ptr<AudioClip>> audioClips;
    std::vector<int> retries;
    float _volume = 1;
    float _maxVolume = 1;
    float _currentVolume = 0;
    bool _isFirst = true;

    AudioSource* Current() const { return _isFirst ? source_0 : source_1; }
    AudioSource* Other() const { return _isFirst ? source_1 : source_0; }

private:
    void DownloadAndPlay(int id, const std::string& url, bool loop, platform::Callback onComplete, bool forceReload);
    void MusicLoaded(int id, const std::string& url, bool loop, platform::Callback onComplete);
    void CrossFade(std::shared_ptr<AudioClip> clip, bool loop, float maxVolume, float fadingTime, bool changeSource);
    void OnComplete();
    void syncOutput();
    float length(int id) const;
    float volumeOf(int id) const;

    AudioSource* source_0;
    AudioSource* source_1;
    const std::vector<float>* lengths_ = nullptr;
    const std::vector<float>* volumes_ = nullptr;
    platform::Callback OnMusicCompleteAction;
    std::vector<std::unique_ptr<MusicLoader>> preloads_;
};
