#pragma once
#include <memory>
#include <string>

#include "app/BaseLoader.h"
#include "platform/ui/Texture.h"

using TexturePtr = std::shared_ptr<platform::ui::Texture>;

struct ImageToLoad : BaseLoaderItem {
    platform::Delegate<const TexturePtr&> onCompleteImage;
};

// The queue of pictures. A failed download hands a texture of 1 x 1 pixel. An
// automatic start comes 0.01 s later, once for several additions.
class ImageLoader final : public BaseLoader<ImageToLoad> {
public:
    using OnComplete = platform::Delegate<const TexturePtr&>;
    using BaseLoader::BaseLoader;
    using BaseLoader::Remove;

    void AddToLoad(const std::string& url, OnComplete onComplete, platform::Delegate<float> onProgress, bool saveToDisk,
                   bool forceReload, bool autoStart, bool forPreload = false);
    void AddToPreload(const std::string& url, OnComplete onComplete, platform::Delegate<float> onProgress,
                      bool saveToDisk, bool forceReload, bool autoStart, bool forPreload = true);
    void Remove(const OnComplete& onComplete);

    // The background picture of a level, fetched on its own through the cache
    // (saved, no forced reload). onComplete runs once: a texture, or null after
    // a failure.
    static void LoadImageLevel(const std::string& url, OnComplete onComplete, platform::Delegate<float> onProgress);

    // Body bytes to a texture; null when they are not a picture (and the cached
    // copy is dropped).
    static TexturePtr Decoder(const WWWDownload& download);

protected:
    void _handleLoaded(const WWWDownload* download) override;
    void dropCompletion(ImageToLoad& item) override { item.onCompleteImage = {}; }
};
