#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform::ui {

// A picture as data: RGBA8 pixels, rows from the top. Shared by the sprites cut
// from it; the renderer may hang its own copy on rendererData.
class Texture {
public:
    // A blank (transparent) texture; sizes below 1 become 1.
    static std::shared_ptr<Texture> create(int width, int height, std::string name = {});
    // From decoded RGBA8 pixels; null when the byte count does not match the size.
    static std::shared_ptr<Texture> fromPixels(int width, int height, std::span<const std::uint8_t> rgba,
                                               std::string name = {});
    // From encoded image bytes (PNG, JPEG) through the installed decoder; null when
    // no decoder is installed or the bytes do not decode.
    static std::shared_ptr<Texture> fromEncoded(std::span<const std::uint8_t> bytes, std::string name = {});

    struct Decoded {
        int width = 0, height = 0;
        std::vector<std::uint8_t> rgba;
    };
    using Decoder = std::function<bool(std::span<const std::uint8_t>, Decoded&)>;
    // The image decoder of the backend (the window layer installs one).
    static void setDecoder(Decoder d);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    void setPixels(std::vector<std::uint8_t> rgba);
    // Bumped on every pixel change, so a renderer knows when to upload again.
    std::uint64_t version() const { return version_; }
    // Releases the pixels at once; the object stays, marked destroyed.
    void destroy();
    bool destroyed() const { return destroyed_; }

    std::shared_ptr<void> rendererData;

    Texture(int w, int h, std::string name);

private:
    int width_, height_;
    std::string name_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 1;
    bool destroyed_ = false;
};

}  // namespace platform::ui
