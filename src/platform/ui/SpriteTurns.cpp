/*
 * Renders a sprite at every step of a full turn into one grid-shaped atlas and keeps the result
 * per sprite. A call to of returns the cached set while the texture version matches; otherwise it
 * samples the sprite through Source for each cell pixel, tracks the visible box of each copy, and
 * derives the uv and quad rects from those boxes. turn then only rounds an angle to an index into
 * that list.
 */
#include "platform/ui/SpriteTurns.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

#include "platform/ui/Sprite.h"
#include "platform/ui/Texture.h"

namespace platform::ui {

namespace {

// The weak pointer lets the sprite die while cached; version is the texture's at the time of
// rendering.
struct Cached {
    std::weak_ptr<Sprite> sprite;
    std::uint64_t version = 0;
    std::shared_ptr<const SpriteTurns> turns;
};

std::map<const Sprite*, Cached>& cache() {
    static std::map<const Sprite*, Cached> c;
    return c;
}

// Bilinear read of the sprite's rect at (u, v) in 0..1, v up; transparent outside.
struct Source {
    const std::vector<std::uint8_t>& px;
    int w, h;
    Rect r;  // texture pixels, y up from the bottom row
    void at(float u, float v, float out[4]) const {
        // Texel centres lie at half pixels, so the shift makes a sample on a centre read that
        // texel alone.
        const float x = r.x + u * r.width - 0.5f;
        const float yUp = r.y + v * r.height - 0.5f;
        const float y = static_cast<float>(h) - 1 - yUp;  // rows from the top
        const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
        for (int k = 0; k < 4; ++k) out[k] = 0;
        auto add = [&](int xi, int yi, float wgt) {
            if (wgt <= 0) return;
            // Neighbours beyond the sprite's columns or the texture add neither colour nor alpha,
            // so those edges fade out.
            if (xi < static_cast<int>(r.x) || yi < 0 || xi >= static_cast<int>(r.x + r.width) || yi >= h || xi >= w)
                return;
            const std::uint8_t* p = &px[(static_cast<std::size_t>(yi) * static_cast<std::size_t>(w) +
                                         static_cast<std::size_t>(xi)) * 4];
            // Premultiplied, so transparent edges do not bleed their colour.
            const float a = p[3] / 255.0f;
            for (int k = 0; k < 3; ++k) out[k] += p[k] * a * wgt;
            out[3] += p[3] * wgt;
        };
        add(x0, y0, (1 - fx) * (1 - fy));
        add(x0 + 1, y0, fx * (1 - fy));
        add(x0, y0 + 1, (1 - fx) * fy);
        add(x0 + 1, y0 + 1, fx * fy);
    }
};

}  // namespace

SpriteTurns::SpriteTurns(std::shared_ptr<Texture> t, std::vector<Turn> turns)
    : texture_(std::move(t)), turns_(std::move(turns)) {}

std::shared_ptr<const SpriteTurns> SpriteTurns::of(const std::shared_ptr<Sprite>& sprite) {
    if (!sprite || sprite->destroyed() || !sprite->texture() || sprite->texture()->destroyed()) return nullptr;
    const auto& tex = *sprite->texture();
    auto& c = cache();
    // Keys are raw addresses, so entries of dead sprites must go before the lookup, or a new
    // sprite at the same address could match one. This also releases their atlases.
    std::erase_if(c, [](const auto& e) { return e.second.sprite.expired(); });
    auto it = c.find(sprite.get());
    if (it != c.end() && it->second.version == tex.version()) return it->second.turns;
    const Rect r = sprite->rect();
    // Source indexes the pixels without checking their count, so the buffer must hold exactly four
    // bytes per pixel.
    if (tex.pixels().size() != static_cast<std::size_t>(tex.width()) * static_cast<std::size_t>(tex.height()) * 4 ||
        r.width < 1 || r.height < 1)
        return nullptr;

    const int side = std::clamp(static_cast<int>(std::lround(std::max(r.width, r.height))), 1, kMaxSide);
    // The diagonal is the widest a turned square gets, and 2 pixels are spare: side 96 gives 136 +
    // 2 = 138.
    const int cell = static_cast<int>(std::ceil(side * std::numbers::sqrt2_v<float>)) + 2;
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(kSteps))));
    // Rounds up so that every step has a cell; 36 steps make 6 columns and 6 rows.
    const int rows = (kSteps + columns - 1) / columns;
    const int W = cell * columns, H = cell * rows;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(W) * static_cast<std::size_t>(H) * 4, 0);
    const Source src{tex.pixels(), tex.width(), tex.height(), r};
    const float half = static_cast<float>(cell) / 2;
    struct Box {
        int x0, y0, x1, y1;  // cell pixels, rows down; empty when x1 < x0
    };
    // Starts inverted, so the first visible pixel sets all four edges and an untouched box is
    // recognisable by x1 < x0.
    std::vector<Box> boxes(kSteps, Box{cell, cell, -1, -1});
    for (int s = 0; s < kSteps; ++s) {
        const float a = static_cast<float>(s) * 2 * std::numbers::pi_v<float> / kSteps;
        const float ca = std::cos(a), sa = std::sin(a);
        const int ox = (s % columns) * cell, oy = (s / columns) * cell;
        for (int py = 0; py < cell; ++py)
            for (int px = 0; px < cell; ++px) {
                // y up from the cell's centre; the copy is the sprite turned by a,
                // so each pixel reads the sprite turned back by a.
                const float dx = static_cast<float>(px) + 0.5f - half, dy = half - (static_cast<float>(py) + 0.5f);
                const float sx = ca * dx + sa * dy, sy = -sa * dx + ca * dy;
                // Both axes divide by the same side, which stretches a rect that is not square to
                // fill the square.
                const float u = sx / static_cast<float>(side) + 0.5f, v = sy / static_cast<float>(side) + 0.5f;
                if (u < 0 || u > 1 || v < 0 || v > 1) continue;
                float c4[4];
                src.at(u, v, c4);
                if (c4[3] <= 0) continue;
                std::uint8_t* d = &out[(static_cast<std::size_t>(oy + py) * static_cast<std::size_t>(W) +
                                        static_cast<std::size_t>(ox + px)) * 4];
                // Undoes the premultiplying: an opaque red texel and a transparent one at half
                // weight each sum to red 127.5 and alpha 127.5, which gives back red 255 at alpha
                // 128.
                const float alpha = c4[3] / 255.0f;
                for (int k = 0; k < 3; ++k)
                    d[k] = static_cast<std::uint8_t>(std::clamp(std::lround(c4[k] / std::max(alpha, 1e-6f)), 0L, 255L));
                d[3] = static_cast<std::uint8_t>(std::clamp(std::lround(c4[3]), 0L, 255L));
                // A pixel whose alpha rounds to 0 must not widen the crop.
                if (d[3] == 0) continue;
                Box& b = boxes[static_cast<std::size_t>(s)];
                b = {std::min(b.x0, px), std::min(b.y0, py), std::max(b.x1, px), std::max(b.y1, py)};
            }
    }
    auto atlas = Texture::fromPixels(W, H, out, sprite->name() + " turned");
    if (!atlas) return nullptr;
    std::vector<Turn> list;
    const float fw = static_cast<float>(W), fh = static_cast<float>(H), fs = static_cast<float>(side);
    for (int s = 0; s < kSteps; ++s) {
        Box b = boxes[static_cast<std::size_t>(s)];
        if (b.x1 < b.x0) b = {0, 0, 0, 0};  // nothing visible: one transparent pixel
        const float ox = static_cast<float>((s % columns) * cell), oy = static_cast<float>((s / columns) * cell);
        const float x0 = static_cast<float>(b.x0), x1 = static_cast<float>(b.x1 + 1);
        const float y0 = static_cast<float>(b.y0), y1 = static_cast<float>(b.y1 + 1);
        Turn t;
        // Box rows run down while v runs up, so the box's lower edge y1 gives the rect's origin.
        t.uv = {(ox + x0) / fw, (fh - (oy + y1)) / fh, (x1 - x0) / fw, (y1 - y0) / fh};
        // Relative to the cell's centre, in sides: an opaque 96-pixel square at step 0 covers
        // pixels 21 to 116 of 138, so x is (21 - 69) / 96 = -0.5 and the width is 1.
        t.quad = {(x0 - half) / fs, (half - y1) / fs, (x1 - x0) / fs, (y1 - y0) / fs};
        list.push_back(t);
    }
    auto turns = std::make_shared<const SpriteTurns>(atlas, std::move(list));
    // Replaces an outdated entry; callers still holding the earlier set keep it alive through
    // their own pointer.
    c[sprite.get()] = {sprite, tex.version(), turns};
    return turns;
}

const SpriteTurns::Turn& SpriteTurns::turn(float degrees) const {
    if (!std::isfinite(degrees)) degrees = 0;
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360;
    // Rounding can reach kSteps, and the modulo wraps it to the unturned copy: -3 becomes 357,
    // then 35.7, then 36, then 0.
    const int s = static_cast<int>(std::lround(d / 360.0f * kSteps)) % kSteps;
    return turns_[static_cast<std::size_t>(s)];
}

}  // namespace platform::ui
