#pragma once
#include <memory>
#include <vector>

#include "platform/RenderBackend.h"

namespace platform::ui {
class UiSystem;
class Texture;
}  // namespace platform::ui

namespace platform {

// Draws an engine's interface tree through a render backend: the UI system's
// draw order (canvas sort orders, hierarchy), each graphic's mesh with its
// colour and canvas-group alpha, shadows underneath, clip masks as scissor
// rects. Textures are uploaded once and again only when their pixels change;
// a texture's upload is freed with the texture.
class UiRenderer {
public:
    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
        int uploads = 0;
    };

    explicit UiRenderer(RenderBackend& backend);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Starts a frame on the backend and draws the tree into it; the caller reads
    // the pixels if it wants them, then ends the frame.
    void draw(ui::UiSystem& ui, Rgba8 clear = {30, 22, 60, 255});
    const Stats& lastFrame() const { return stats_; }
    // The backend texture for a texture, uploading it when needed; 0 for a
    // destroyed one.
    TextureId textureFor(const std::shared_ptr<ui::Texture>& texture);
    RenderBackend& backend() { return backend_; }

    struct Link;

private:
    RenderBackend& backend_;
    std::shared_ptr<Link> link_;
    Stats stats_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace platform
