#pragma once
#include <memory>
#include <string>

#include "app/WWWLoadElement.h"
#include "platform/ui/Texture.h"

// The description of one level picture load: the cache location is the one
// every download computes, plus a callback run after the result or the error.
struct ImageLvlLoadElement {
    using OnComplete = platform::Delegate<const std::shared_ptr<platform::ui::Texture>&>;

    std::string url;
    OnComplete onComplete;
    platform::Delegate<const std::string&> onError;
    platform::Delegate<float> onProgress;
    platform::Callback onDone;
    bool save_to_disk = false;
    bool force_reload = false;

    ImageLvlLoadElement(std::string url_, OnComplete onComplete_, platform::Delegate<const std::string&> onError_,
                        platform::Delegate<float> onProgress_, platform::Callback onDone_, bool saveToDisk,
                        bool forceReload)
        : url(std::move(url_)),
          onComplete(std::move(onComplete_)),
          onError(std::move(onError_)),
          onProgress(std::move(onProgress_)),
          onDone(std::move(onDone_)),
          save_to_disk(saveToDisk),
          force_reload(forceReload) {}

    void Dispose() {
        url.clear();
        onComplete = {};
        onError = {};
        onProgress = {};
        onDone = {};
    }
};
