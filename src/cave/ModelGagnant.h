#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "app/ImageLoader.h"
#include "platform/Json.h"

// One winner of the gift cave: the gift's name, its value and the winner's
// picture. A plain value: every card keeps its own copy, so a new winners list
// never leaves a card holding a winner that went with the old one.
class ModelGagnant {
public:
    std::string name;
    std::string url;
    std::int32_t id_gagnant = 0;
    float prix = 0;

    // A winner from a list element; nothing for an element that is not an
    // object. A value that does not convert throws the readers' error.
    static std::optional<ModelGagnant> FromObject(const platform::Json& data);

    // The picture through the winners' pool; a second call replaces the first.
    void LoadImage(ImageLoader::OnComplete onComplete);
    void LoadImageComplete(const TexturePtr& texture);
    void CancelLoadImage();
    void Dispose() { CancelLoadImage(); }

    bool operator==(const ModelGagnant& o) const {
        return id_gagnant == o.id_gagnant && name == o.name && url == o.url && prix == o.prix;
    }

    ImageLoader::OnComplete _onImageLoaded;
};
