#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/ImageLoader.h"

// A pool of picture queues for screens that show many pictures at once: an idle
// queue first, else a new one (slots fill from the last), else the busy queue
// with the fewest waiting items.
class ImagesLoader {
public:
    explicit ImagesLoader(int maxLoadings);
    ~ImagesLoader();

    void AddToLoad(const std::string& url, ImageLoader::OnComplete onComplete, platform::Delegate<float> onProgress,
                   bool saveToDisk, bool forceReload, bool autoStart);
    void Remove(const std::string& url);
    void Remove(const ImageLoader::OnComplete& onComplete);
    void Remove(const platform::Delegate<float>& onProgress);

    std::vector<std::unique_ptr<ImageLoader>> loaders;

    ImageLoader& GetBestLoader();
};
