/*
 * Builds sprites over a shared texture and converts their pixel rect to texture coordinates; the
 * factories return null without a texture.
 */
#include "platform/ui/Sprite.h"

namespace platform::ui {

// A pixels-per-unit that is not positive becomes 100, so it can be divided by.
Sprite::Sprite(std::shared_ptr<Texture> t, Rect r, Vec2 pivot, float ppu, SpriteBorder b, std::string name)
    : texture_(std::move(t)), rect_(r), pivot_(pivot), ppu_(ppu > 0 ? ppu : 100), border_(b), name_(std::move(name)) {}

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float ppu,
                                       SpriteBorder border, std::string name) {
    if (!texture) return nullptr;
    // Must run before texture is moved from below.
    if (name.empty()) name = texture->name();
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, ppu, border, std::move(name));
}

std::shared_ptr<Sprite> Sprite::fromTexture(std::shared_ptr<Texture> texture, float ppu) {
    if (!texture) return nullptr;
    const Rect r{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return create(std::move(texture), r, {0.5f, 0.5f}, ppu);
}

// In a texture 256 wide, x 64 and width 32 give 0.25 and 0.125. After destroy the result is an
// empty rect.
Rect Sprite::uvRect() const {
    if (!texture_) return {};
    const float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

void Sprite::destroy() {
    destroyed_ = true;
    texture_.reset();
}

}  // namespace platform::ui
