/*
 * Builds textures blank, from raw RGBA8 bytes or through one decoder shared by the whole program.
 * Encoded input ends in fromPixels, so a decoder's output passes the same size check as a caller's
 * pixels. The buffer holds width * height * 4 bytes until destroy() empties it.
 */
#include "platform/ui/Texture.h"

#include <algorithm>

namespace platform::ui {

namespace {
Texture::Decoder& decoder() {
    static Texture::Decoder d;
    return d;
}
}  // namespace

Texture::Texture(int w, int h, std::string name)
    : width_(std::max(1, w)), height_(std::max(1, h)), name_(std::move(name)),
      pixels_(static_cast<std::size_t>(width_) * height_ * 4, 0) {}

std::shared_ptr<Texture> Texture::create(int width, int height, std::string name) {
    return std::make_shared<Texture>(width, height, std::move(name));
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::span<const std::uint8_t> rgba,
                                             std::string name) {
    // The sign tests come first, as a negative width would turn huge in the cast. A 2 x 2 picture
    // needs exactly 16 bytes.
    if (width < 1 || height < 1 || rgba.size() != static_cast<std::size_t>(width) * height * 4) return nullptr;
    auto t = create(width, height, std::move(name));
    t->pixels_.assign(rgba.begin(), rgba.end());
    return t;
}

std::shared_ptr<Texture> Texture::fromEncoded(std::span<const std::uint8_t> bytes, std::string name) {
    if (!decoder() || bytes.empty()) return nullptr;
    Decoded out;
    if (!decoder()(bytes, out)) return nullptr;
    return fromPixels(out.width, out.height, out.rgba, std::move(name));
}

void Texture::setDecoder(Decoder d) { decoder() = std::move(d); }

void Texture::setPixels(std::vector<std::uint8_t> rgba) {
    // After destroy() the buffer's size is 0, so an empty vector would pass the size test; the
    // flag turns it away.
    if (destroyed_ || rgba.size() != pixels_.size()) return;
    pixels_ = std::move(rgba);
    ++version_;
}

void Texture::destroy() {
    destroyed_ = true;
    pixels_.clear();
    pixels_.shrink_to_fit();
    rendererData.reset();
    ++version_;
}

}  // namespace platform::ui
