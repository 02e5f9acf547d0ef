#pragma once
#include <optional>
#include <string>

#include "app/BaseLoader.h"

struct RawToLoad : BaseLoaderItem {
    // The body as text; nothing when the download failed.
    platform::Delegate<const std::optional<std::string>&> onCompleteRaw;
};

// The queue of text files. An automatic start begins within the call.
class RawLoader final : public BaseLoader<RawToLoad> {
public:
    using OnComplete = platform::Delegate<const std::optional<std::string>&>;
    using BaseLoader::BaseLoader;
    using BaseLoader::Remove;

    void AddToLoad(const std::string& url, OnComplete onComplete, platform::Delegate<float> onProgress, bool saveToDisk,
                   bool forceReload, bool autoStart);
    void Remove(const OnComplete& onComplete);

protected:
    void _handleLoaded(const WWWDownload* download) override;
    void dropCompletion(RawToLoad& item) override { item.onCompleteRaw = {}; }
};
