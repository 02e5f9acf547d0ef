#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/PixelImage.h"

namespace platform::ui {
class Sprite;
class Texture;
}  // namespace platform::ui

namespace platform {

// Sprites of the generated art (ArtCatalog), made on first request and kept
// for the run, so every image asking for a name shares one texture.
class ArtSprites {
public:
    // Null, with a log line, for a name the catalog does not have.
    static std::shared_ptr<ui::Sprite> get(std::string_view name);
    // The inline sprites of rich text, as pixels (index 0..5; null outside).
    static const PixelImage* inlineSprite(int index);
    // Drops the kept sprites (tests; a later get draws them again).
    static void clear();
    // How many sprites are kept: each was drawn once, on its first request.
    static std::size_t keptCount();

    // A texture (and a whole-texture sprite) from pixels.
    static std::shared_ptr<ui::Texture> textureOf(const PixelImage& image, std::string name);
    // Installs the PNG/JPEG decoder behind ui::Texture::fromEncoded.
    static void installImageDecoder();
};

}  // namespace platform
