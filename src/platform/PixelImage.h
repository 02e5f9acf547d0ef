#pragma once
#include <cstdint>
#include <vector>

namespace platform {

// An 8-bit straight-alpha colour, the unit of every pixel buffer.
struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

struct RectI {
    int x = 0, y = 0, w = 0, h = 0;
    bool contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    bool empty() const { return w <= 0 || h <= 0; }
    friend bool operator==(const RectI&, const RectI&) = default;
};

RectI intersect(const RectI& a, const RectI& b);

// Pixels in memory, rows top to bottom, RGBA bytes. Decoded images, generated
// art, rendered text and read-back frames all travel as one of these.
class PixelImage {
public:
    PixelImage() = default;
    PixelImage(int width, int height, Rgba8 fill = {0, 0, 0, 0});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    const std::uint8_t* data() const { return bytes_.data(); }
    std::uint8_t* data() { return bytes_.data(); }
    std::size_t byteSize() const { return bytes_.size(); }

    // Out-of-range reads give transparent black; out-of-range writes do nothing.
    Rgba8 at(int x, int y) const;
    void set(int x, int y, Rgba8 c);
    // Source-over blend of c onto the pixel, c's alpha scaled by coverage (0..1).
    void blend(int x, int y, Rgba8 c, float coverage = 1.0f);
    void fillRect(const RectI& r, Rgba8 c);
    // Draws src with its top-left corner at (x, y), source-over, its colours
    // multiplied by tint.
    void drawImage(const PixelImage& src, int x, int y, Rgba8 tint = {255, 255, 255, 255});
    // Pixels whose alpha is at least minAlpha inside r (clipped to the image).
    int countOpaque(const RectI& r, std::uint8_t minAlpha = 1) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace platform
