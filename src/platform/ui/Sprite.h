#pragma once
#include <memory>
#include <string>

#include "platform/ui/Rect.h"
#include "platform/ui/Texture.h"

namespace platform::ui {

// Slice borders in pixels, for nine-sliced images.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool operator==(const SpriteBorder&) const = default;
    bool empty() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

// A region of a texture drawn by images: rect in texture pixels (y up from the
// bottom row), pivot as fractions of the rect, pixels per unit and borders.
class Sprite {
public:
    static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100, SpriteBorder border = {},
                                          std::string name = {});
    // The whole texture, centred pivot.
    static std::shared_ptr<Sprite> fromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return ppu_; }
    SpriteBorder border() const { return border_; }
    const std::string& name() const { return name_; }
    // The rect as 0..1 texture coordinates (u right, v up).
    Rect uvRect() const;
    // Drops the texture reference; an image showing it then shows nothing.
    void destroy();
    bool destroyed() const { return destroyed_; }

    Sprite(std::shared_ptr<Texture> t, Rect r, Vec2 pivot, float ppu, SpriteBorder b, std::string name);

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vec2 pivot_;
    float ppu_;
    SpriteBorder border_;
    std::string name_;
    bool destroyed_ = false;
};

}  // namespace platform::ui
