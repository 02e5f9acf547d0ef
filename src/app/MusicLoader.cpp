/*
 * Queues music downloads and turns each finished one into a clip for whoever asked. Both public
 * adders go through ajouter and differ only in the preload flag. The base queue runs the downloads
 * and hands each result to _handleLoaded.
 */
#include "app/MusicLoader.h"

void MusicLoader::ajouter(const std::string& url, OnComplete onComplete, platform::Delegate<float> onProgress,
                          bool saveToDisk, bool forceReload, bool autoStart, bool forPreload) {
    MusicToLoad it = newItem(url, std::move(onProgress), saveToDisk, forceReload, forPreload);
    it.onMusicLoaded = std::move(onComplete);
    add(std::move(it), autoStart, true);
}

void MusicLoader::AddToLoad(const std::string& url, OnComplete onComplete, platform::Delegate<float> onProgress,
                            bool saveToDisk, bool forceReload, bool autoStart) {
    ajouter(url, std::move(onComplete), std::move(onProgress), saveToDisk, forceReload, autoStart, false);
}

void MusicLoader::AddToPreload(const std::string& url, OnComplete onComplete, platform::Delegate<float> onProgress,
                               bool saveToDisk, bool forceReload, bool autoStart) {
    ajouter(url, std::move(onComplete), std::move(onProgress), saveToDisk, forceReload, autoStart, true);
}

void MusicLoader::Remove(const OnComplete& onComplete) {
    // Matches on the callback alone, so pass an equal delegate; the URL plays no part.
    removeWhere([&](const MusicToLoad& it) { return it.onMusicLoaded == onComplete; });
}

void MusicLoader::_handleLoaded(const WWWDownload* download) {
    if (!itemActu || !itemActu->onMusicLoaded.alive()) return;
    // Copied so that the callback stays valid even if it changes the queue while running.
    auto cb = itemActu->onMusicLoaded;
    if (!download) {
        cb(nullptr);
        return;
    }
    // Streamed, two-dimensional, its format taken from the file itself.
    cb(AudioClip::FromBytes(download->bytes(), download->url));
}
