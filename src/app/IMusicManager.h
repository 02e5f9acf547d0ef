#pragma once
#include <string>
#include <vector>

#include "platform/Callback.h"

// The music player behind the facade.
class IMusicManager {
public:
    virtual ~IMusicManager() = default;
    virtual void Init(const std::vector<float>* lengths, const std::vector<float>* volumes) = 0;
    virtual void SetVolume(float value) = 0;
    virtual void PlayMusic(int id, const std::string& url, bool loop, platform::Callback onComplete) = 0;
    virtual void StopMusic() = 0;
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;
    virtual void PreloadMusics(const std::vector<int>& ids, platform::Delegate<float> onProgress,
                               platform::Callback onComplete) = 0;
    // The frame step: fades, and what reaches the audio output.
    virtual void Update(double dt) = 0;
};
