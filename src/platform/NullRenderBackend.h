#pragma once
#include <deque>
#include <map>
#include <vector>

#include "platform/RenderBackend.h"

namespace platform {

// Renders nothing: keeps the textures' pixels and records every draw, so tests
// check what the UI drawer asked for without a display.
class NullRenderBackend final : public RenderBackend {
public:
    struct Draw {
        TextureId texture = 0;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        std::optional<RectI> clip;
    };

    explicit NullRenderBackend(int width = 768, int height = 1024) : width_(width), height_(height) {}

    std::string name() const override { return "null"; }
    bool hasWindow() const override { return false; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    void resize(int width, int height) override;

    TextureId createTexture(const PixelImage& pixels) override;
    void updateTexture(TextureId id, const PixelImage& pixels) override;
    void destroyTexture(TextureId id) override;
    std::size_t textureCount() const override { return textures_.size(); }
    const PixelImage* texture(TextureId id) const;

    void beginFrame(Rgba8 clear) override;
    void setClip(std::optional<RectI> clip) override { clip_ = clip; }
    void drawTriangles(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) override;
    void endFrame() override { ++framesEnded_; }
    // A flat image of the clear colour: the null backend does not rasterise.
    PixelImage readPixels() override { return PixelImage(width_, height_, clear_); }

    bool pollEvent(WindowEvent& out) override;
    // Queues an event as if the window had sent it.
    void pushEvent(WindowEvent e) { events_.push_back(std::move(e)); }

    const std::vector<Draw>& draws() const { return draws_; }
    int framesBegun() const { return framesBegun_; }
    int framesEnded() const { return framesEnded_; }
    int textureUploads() const { return uploads_; }

private:
    int width_, height_;
    std::map<TextureId, PixelImage> textures_;
    TextureId next_ = 1;
    std::vector<Draw> draws_;
    std::optional<RectI> clip_;
    Rgba8 clear_{0, 0, 0, 255};
    std::deque<WindowEvent> events_;
    int framesBegun_ = 0, framesEnded_ = 0, uploads_ = 0;
};

}  // namespace platform
