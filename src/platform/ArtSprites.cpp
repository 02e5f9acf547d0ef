/*
 * Turns catalog drawings into shared sprites, and encoded image bytes into pixels for textures. A
 * request by name looks in a map first, then goes through the catalog, the drawing, the texture
 * and the sprite, and the result is stored for the next request. Inline images take a separate
 * route, by index, and stay as plain pixels.
 */
#include "platform/ArtSprites.h"

#include <map>

#include "platform/ImageCodec.h"
#include "platform/Log.h"
#include "platform/PlaceholderArt.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture.h"

namespace platform {
namespace {

std::map<std::string, std::shared_ptr<ui::Sprite>, std::less<>>& kept() {
    static std::map<std::string, std::shared_ptr<ui::Sprite>, std::less<>> m;
    return m;
}

std::map<int, PixelImage>& inlineKept() {
    static std::map<int, PixelImage> m;
    return m;
}

}  // namespace

std::shared_ptr<ui::Texture> ArtSprites::textureOf(const PixelImage& image, std::string name) {
    return ui::Texture::fromPixels(image.width(), image.height(), {image.data(), image.byteSize()}, std::move(name));
}

std::shared_ptr<ui::Sprite> ArtSprites::get(std::string_view name) {
    auto& m = kept();
    // The map's transparent comparator lets the string_view be looked up without building a
    // string.
    if (auto it = m.find(name); it != m.end()) return it->second;
    const ArtCatalog::Entry* e = ArtCatalog::builtIn().find(name);
    if (!e) {
        logLine(LogLevel::Warning, "art: no sprite named \"" + std::string(name) + "\"");
        return nullptr;
    }
    PixelImage img = e->draw();
    auto tex = textureOf(img, std::string(name));
    // A failure here leaves the map untouched, so a later request for the same name tries again.
    if (!tex) return nullptr;
    ui::SpriteBorder b{static_cast<float>(e->borders.left), static_cast<float>(e->borders.bottom),
                       static_cast<float>(e->borders.right), static_cast<float>(e->borders.top)};
    auto sprite = ui::Sprite::create(tex, {0, 0, static_cast<float>(img.width()), static_cast<float>(img.height())},
                                     {0.5f, 0.5f}, 100, b, std::string(name));
    m.emplace(std::string(name), sprite);
    return sprite;
}

const PixelImage* ArtSprites::inlineSprite(int index) {
    std::string name = ArtCatalog::inlineSprite(index);
    if (name.empty()) return nullptr;
    auto& m = inlineKept();
    auto it = m.find(index);
    if (it == m.end()) {
        auto img = ArtCatalog::builtIn().image(name);
        if (!img) return nullptr;
        // Map nodes do not move on insertion, so pointers returned earlier stay valid while other
        // indexes are added.
        it = m.emplace(index, std::move(*img)).first;
    }
    return &it->second;
}

// Shared ownership keeps alive a sprite that a caller still holds; a later get of its name builds
// another one beside it.
void ArtSprites::clear() {
    kept().clear();
}

std::size_t ArtSprites::keptCount() { return kept().size();
    inlineKept().clear();
}

void ArtSprites::installImageDecoder() {
    // The output is filled after a successful decode, with a copy, because the decoded image is
    // local to the lambda.
    ui::Texture::setDecoder([](std::span<const std::uint8_t> bytes, ui::Texture::Decoded& out) {
        std::string error;
        auto img = decodeImage(bytes, &error);
        if (!img) {
            logLine(LogLevel::Warning, "image: cannot decode: " + error);
            return false;
        }
        out.width = img->width();
        out.height = img->height();
        out.rgba.assign(img->data(), img->data() + img->byteSize());
        return true;
    });
}

}  // namespace platform
