#pragma once
#include <memory>

#include "app/ImageLvlLoadElement.h"
#include "app/WWWLoad.h"
#include "platform/Trackable.h"

// One level picture load: the cached download of every file, whose body is
// handed on as a texture, then onDone. Lives until it ends; never reused.
class ImageLvlLoad : public platform::Trackable, public std::enable_shared_from_this<ImageLvlLoad> {
public:
    // Loading starts at once when an element is given.
    explicit ImageLvlLoad(std::unique_ptr<ImageLvlLoadElement> fileToLoad);
    void Load(std::unique_ptr<ImageLvlLoadElement> fileToLoad);
    void Dispose();

    bool IsLoading() const { return load_ && load_->IsLoading; }
    std::unique_ptr<ImageLvlLoadElement> fileToLoad;

private:
    void onComplete(const WWWDownload* download);
    void onError(const std::string& erreur);
    void onProgress(float p);

    std::shared_ptr<WWWLoad> load_;
    std::shared_ptr<ImageLvlLoad> self_;
};
