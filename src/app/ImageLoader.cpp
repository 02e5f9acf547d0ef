/*
 * Queues picture downloads and turns their bytes into textures for the waiting callbacks. Queued
 * items end in _handleLoaded, which decodes through Decoder. LoadImageLevel bypasses that queue
 * with a loader of its own and reports failure differently: null instead of a placeholder texture.
 */
#include "app/ImageLoader.h"

#include "app/ImageLvlLoad.h"
#include "foundation/Logger.h"
#include "platform/ImageCodec.h"

void ImageLoader::AddToLoad(const std::string& url, OnComplete onComplete, platform::Delegate<float> onProgress,
                            bool saveToDisk, bool forceReload, bool autoStart, bool forPreload) {
    ImageToLoad it = newItem(url, std::move(onProgress), saveToDisk, forceReload, forPreload);
    // Set before add, which takes the item over and may start it.
    it.onCompleteImage = std::move(onComplete);
    add(std::move(it), autoStart, true);
}

void ImageLoader::AddToPreload(const std::string& url, OnComplete onComplete, platform::Delegate<float> onProgress,
                               bool saveToDisk, bool forceReload, bool autoStart, bool forPreload) {
    AddToLoad(url, std::move(onComplete), std::move(onProgress), saveToDisk, forceReload, autoStart, forPreload);
}

void ImageLoader::Remove(const OnComplete& onComplete) {
    // Matches on the callback alone, so requests for different addresses sharing one callback all
    // match.
    removeWhere([&](const ImageToLoad& it) { return it.onCompleteImage == onComplete; });
}

TexturePtr ImageLoader::Decoder(const WWWDownload& download) {
    std::string erreur;
    auto image = platform::decodeImage(download.bytes(), &erreur);
    if (!image) {
        // A versioned copy never ages: an unreadable one must not stay cached.
        Logger::LogWarning("[ImageLoader] not a picture", download.url, erreur);
        WWWLoadElement::SupprimerCopie(download.url);
        return nullptr;
    }
    return platform::ui::Texture::fromPixels(
        image->width(), image->height(), std::span<const std::uint8_t>(image->data(), image->byteSize()), download.url);
}

void ImageLoader::_handleLoaded(const WWWDownload* download) {
    if (!itemActu || !itemActu->onCompleteImage.alive()) return;
    auto cb = itemActu->onCompleteImage;
    TexturePtr t = download ? Decoder(*download) : nullptr;
    // A failed download and unreadable bytes both end here: the callback gets a 1x1 texture, not
    // null.
    if (!t) t = platform::ui::Texture::create(1, 1);
    cb(t);
}

void ImageLoader::LoadImageLevel(const std::string& url, OnComplete onComplete, platform::Delegate<float> onProgress) {
    auto load = std::make_shared<ImageLvlLoad>(nullptr);
    // The callbacks below go into the loader's own element; a shared pointer captured there could
    // make the loader keep itself alive.
    std::weak_ptr<ImageLvlLoad> faible = load;
    auto onError = platform::Delegate<const std::string&>::lambda([url, onComplete, faible](const std::string& e) {
        Logger::LogError("[LoadImageLevel] onError", url, e);
        // Disposed before the caller hears of the failure, so onComplete runs with this load
        // already closed.
        if (auto l = faible.lock()) l->Dispose();
        onComplete(nullptr);
    });
    auto onDone = platform::Callback::lambda([faible] {
        if (auto l = faible.lock()) l->Dispose();
    });
    load->Load(std::make_unique<ImageLvlLoadElement>(url, onComplete, std::move(onError), std::move(onProgress),
                                                     std::move(onDone), true, false));
}
