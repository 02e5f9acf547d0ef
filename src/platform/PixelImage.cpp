/*
 * Holds an RGBA byte buffer and does all its drawing through per-pixel set and blend. The
 * rectangle operations first clip with intersect, so their loops visit pixels that exist and a
 * rectangle wholly outside does nothing. Colours are stored with straight alpha, which is why
 * blend weights by alpha and then divides it out again.
 */
#include "platform/PixelImage.h"

#include <algorithm>
#include <cmath>

namespace platform {

RectI intersect(const RectI& a, const RectI& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that only touch count as disjoint: x 0..10 against x 10..15 gives x0 = x1 = 10,
    // so the size is zero.
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelImage::PixelImage(int width, int height, Rgba8 fill)
    : width_(std::max(0, width)), height_(std::max(0, height)) {
    // The cast comes first so that the product is computed as size_t and not as int.
    bytes_.resize(static_cast<std::size_t>(width_) * height_ * 4);
    for (std::size_t i = 0; i < bytes_.size(); i += 4) {
        bytes_[i] = fill.r;
        bytes_[i + 1] = fill.g;
        bytes_[i + 2] = fill.b;
        bytes_[i + 3] = fill.a;
    }
}

Rgba8 PixelImage::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const std::uint8_t* p = &bytes_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void PixelImage::set(int x, int y, Rgba8 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &bytes_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void PixelImage::blend(int x, int y, Rgba8 c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float sa = (c.a / 255.0f) * std::clamp(coverage, 0.0f, 1.0f);
    // Leaving here also keeps oa above zero, so mix never divides by zero.
    if (sa <= 0) return;
    std::uint8_t* p = &bytes_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    float da = p[3] / 255.0f;
    float oa = sa + da * (1 - sa);
    auto mix = [&](std::uint8_t s, std::uint8_t d) {
        // Both colours are weighted by their alpha, then divided by the resulting alpha. White at
        // coverage 0.5 over opaque black: sa = 0.5, oa = 1, v = 127.5, stored as 128.
        float v = (s * sa + d * da * (1 - sa)) / oa;
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
    };
    p[0] = mix(c.r, p[0]);
    p[1] = mix(c.g, p[1]);
    p[2] = mix(c.b, p[2]);
    p[3] = static_cast<std::uint8_t>(std::lround(oa * 255));
}

void PixelImage::fillRect(const RectI& r, Rgba8 c) {
    RectI clip = intersect(r, {0, 0, width_, height_});
    for (int y = clip.y; y < clip.y + clip.h; ++y)
        for (int x = clip.x; x < clip.x + clip.w; ++x) set(x, y, c);
}

void PixelImage::drawImage(const PixelImage& src, int x, int y, Rgba8 tint) {
    // Clipping to the placed source keeps px - x and py - y inside src, even for negative x or y.
    RectI clip = intersect({x, y, src.width(), src.height()}, {0, 0, width_, height_});
    for (int py = clip.y; py < clip.y + clip.h; ++py)
        for (int px = clip.x; px < clip.x + clip.w; ++px) {
            Rgba8 s = src.at(px - x, py - y);
            if (s.a == 0) continue;
            // Integer division rounds down; a tint channel of 255 leaves the source channel
            // unchanged.
            Rgba8 t{static_cast<std::uint8_t>(s.r * tint.r / 255), static_cast<std::uint8_t>(s.g * tint.g / 255),
                    static_cast<std::uint8_t>(s.b * tint.b / 255), static_cast<std::uint8_t>(s.a * tint.a / 255)};
            blend(px, py, t);
        }
}

int PixelImage::countOpaque(const RectI& r, std::uint8_t minAlpha) const {
    RectI clip = intersect(r, {0, 0, width_, height_});
    int n = 0;
    for (int y = clip.y; y < clip.y + clip.h; ++y)
        for (int x = clip.x; x < clip.x + clip.w; ++x)
            if (at(x, y).a >= minAlpha) ++n;
    return n;
}

}  // namespace platform
