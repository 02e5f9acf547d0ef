/*
 * Queues text downloads, each carrying its own completion delegate, and hands the body, or nothing
 * after a failure, to the current item's delegate.
 */
#include "app/RawLoader.h"

void RawLoader::AddToLoad(const std::string& url, OnComplete onComplete, platform::Delegate<float> onProgress,
                          bool saveToDisk, bool forceReload, bool autoStart) {
    RawToLoad it = newItem(url, std::move(onProgress), saveToDisk, forceReload, false);
    it.onCompleteRaw = std::move(onComplete);
    add(std::move(it), autoStart, false);
}

void RawLoader::Remove(const OnComplete& onComplete) {
    removeWhere([&](const RawToLoad& it) { return it.onCompleteRaw == onComplete; });
}

void RawLoader::_handleLoaded(const WWWDownload* download) {
    if (!itemActu || !itemActu->onCompleteRaw.alive()) return;
    // Called through a copy, so the call holds even if the callback changes or ends the current
    // item.
    auto cb = itemActu->onCompleteRaw;
    if (download)
        cb(std::optional<std::string>(download->text()));
    else
        cb(std::nullopt);
}
