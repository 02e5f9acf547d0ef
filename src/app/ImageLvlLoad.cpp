/*
 * Downloads one picture and hands it on as a texture, as an object that keeps itself alive. Load
 * stores a shared pointer to the object in self_, and Dispose lets it go after the result or the
 * error has been delivered. The handlers return at once when fileToLoad is gone, so an answer
 * after Dispose does nothing.
 */
#include "app/ImageLvlLoad.h"

#include "app/ImageLoader.h"

ImageLvlLoad::ImageLvlLoad(std::unique_ptr<ImageLvlLoadElement> f) {
    // Started by Load: the load must be owned before it can keep itself.
    fileToLoad = std::move(f);
}

void ImageLvlLoad::Load(std::unique_ptr<ImageLvlLoadElement> f) {
    if (f) fileToLoad = std::move(f);
    if (!fileToLoad) return;
    // The object must already belong to a shared_ptr, otherwise shared_from_this throws.
    self_ = shared_from_this();
    auto e = std::make_unique<WWWLoadElement>(
        fileToLoad->url, WWWLoadElement::OnComplete::bind<&ImageLvlLoad::onComplete>(this),
        WWWLoadElement::OnError::bind<&ImageLvlLoad::onError>(this),
        WWWLoadElement::OnProgress::bind<&ImageLvlLoad::onProgress>(this), fileToLoad->save_to_disk,
        fileToLoad->force_reload, false);
    e->libelleErreur = "Loading image Error";
    load_ = WWWLoad::Lancer(std::move(e));
}

void ImageLvlLoad::Dispose() {
    if (auto l = std::move(load_)) l->Dispose();
    if (fileToLoad) fileToLoad->Dispose();
    fileToLoad.reset();
    auto garde = std::move(self_);
}

void ImageLvlLoad::onProgress(float p) {
    if (!fileToLoad) return;
    auto cb = fileToLoad->onProgress;
    cb(p);
}

void ImageLvlLoad::onComplete(const WWWDownload* download) {
    if (!fileToLoad) return;
    // Dispose empties self_ and the element, so the object and its callbacks are held in locals
    // until the handler returns.
    auto garde = self_;
    auto cb = fileToLoad->onComplete;
    auto done = fileToLoad->onDone;
    cb(download ? ImageLoader::Decoder(*download) : nullptr);
    done();
    Dispose();
}

void ImageLvlLoad::onError(const std::string& erreur) {
    if (!fileToLoad) return;
    auto garde = self_;
    auto cb = fileToLoad->onError;
    auto done = fileToLoad->onDone;
    cb(erreur);
    done();
    Dispose();
}
