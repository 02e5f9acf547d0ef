#pragma once
#include <memory>
#include <string>

#include "app/AudioClip.h"
#include "app/BaseLoader.h"

struct MusicToLoad : BaseLoaderItem {
    // The clip; null when the download failed or a cached preload read nothing.
    platform::Delegate<const std::shared_ptr<AudioClip>&> onMusicLoaded;
};

// The queue of music tracks. An automatic start comes 0.01 s later, once for
// several additions.
class MusicLoader final : public BaseLoader<MusicToLoad> {
public:
    using OnComplete = platform::Delegate<const std::shared_ptr<AudioClip>&>;
    using BaseLoader::BaseLoader;
    using BaseLoader::Remove;

    void AddToLoad(const std::string& url, OnComplete onComplete, platform::Delegate<float> onProgress, bool saveToDisk,
                   bool forceReload, bool autoStart);
    void AddToPreload(const std::string& url, OnComplete onComplete, platform::Delegate<float> onProgress,
                      bool saveToDisk, bool forceReload, bool autoStart);
    void Remove(const OnComplete& onComplete);

protected:
    void _handleLoaded(const WWWDownload* download) override;
    void dropCompletion(MusicToLoad& item) override { item.onMusicLoaded = {}; }

private:
    void ajouter(const std::string& url, OnComplete onComplete, platform::Delegate<float> onProgress, bool saveToDisk,
                 bool forceReload, bool autoStart, bool forPreload);
};
