/*
 * Keeps textures, draws and window events in memory in place of a display. beginFrame starts an
 * empty draw list with no clip, and each draw is stored with the clip set at that moment, so
 * setClip must come before the draws it bounds and be repeated every frame.
 */
#include "platform/NullRenderBackend.h"

#include "platform/Log.h"

namespace platform {

void NullRenderBackend::resize(int width, int height) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
}

TextureId NullRenderBackend::createTexture(const PixelImage& pixels) {
    TextureId id = next_++;
    textures_[id] = pixels;
    ++uploads_;
    return id;
}

void NullRenderBackend::updateTexture(TextureId id, const PixelImage& pixels) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    it->second = pixels;
    ++uploads_;
}

void NullRenderBackend::destroyTexture(TextureId id) { textures_.erase(id); }

const PixelImage* NullRenderBackend::texture(TextureId id) const {
    auto it = textures_.find(id);
    return it == textures_.end() ? nullptr : &it->second;
}

void NullRenderBackend::beginFrame(Rgba8 clear) {
    clear_ = clear;
    draws_.clear();
    clip_.reset();
    ++framesBegun_;
}

void NullRenderBackend::drawTriangles(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    // Id 0 is let through without a lookup; another id must name a live texture.
    if (texture != 0 && !textures_.count(texture)) {
        logLine(LogLevel::Warning, "render: draw with an unknown texture " + std::to_string(texture));
        return;
    }
    // The geometry is copied, so a draw stays readable after the caller reuses its buffers.
    draws_.push_back({texture, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}, clip_});
}

bool NullRenderBackend::pollEvent(WindowEvent& out) {
    if (events_.empty()) return false;
    out = std::move(events_.front());
    events_.pop_front();
    return true;
}

}  // namespace platform
