#pragma once
#include <memory>
#include <vector>

#include "platform/ui/Rect.h"

namespace platform::ui {

class Sprite;
class Texture;

// Turned copies of a sprite, side by side in one texture, so that a turned
// particle is drawn as an upright quad showing its nearest copy: the software
// renderer blits upright quads several times faster than it rasterises turned
// triangles. The sprite is first stretched to a square (as a particle draws
// it), at most kMaxSide pixels, then turned in steps of 360 / kSteps degrees;
// each copy is cropped to its visible pixels, since the blitter's cost is the
// pixels it covers, transparent or not.
class SpriteTurns {
public:
    static constexpr int kSteps = 36;
    static constexpr int kMaxSide = 96;

    // Shared per sprite and rebuilt when its pixels change; null for a sprite
    // without pixels.
    static std::shared_ptr<const SpriteTurns> of(const std::shared_ptr<Sprite>& sprite);

    // One turned copy, cropped to its visible pixels: its uv rect in the
    // texture and the quad to draw, in sprite sides about the sprite's centre
    // (y up), so a particle of size s draws quad x s around its position.
    struct Turn {
        Rect uv;
        Rect quad;
    };

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // The copy nearest to a turn of degrees, counter-clockwise.
    const Turn& turn(float degrees) const;

    SpriteTurns(std::shared_ptr<Texture> texture, std::vector<Turn> turns);

private:
    std::shared_ptr<Texture> texture_;
    std::vector<Turn> turns_;  // kSteps of them
};

}  // namespace platform::ui
