#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/UiMesh.h"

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
// a texture's upload is freed with the texture. Where the backend keeps a
// layer, the draws a frame shares with the ones before it (the background,
// the board's floor) are put back from it in one copy instead of drawn again.
class UiRenderer {
public:
    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
        int uploads = 0;
        int keptDraws = 0;  // of drawCalls, those the kept layer already held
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
    // One draw of the frame: its texture (and the pixel version drawn), its
    // clip, and its part of the frame's vertices and indices.
    struct Op {
        TextureId texture = 0;
        std::uint64_t version = 0;
        std::optional<RectI> clip;
        std::size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    };
    void collect(ui::UiSystem& ui);
    // A draw that changes no pixel: fully transparent, or outside the frame and its clip.
    bool showsNothing(const Op& op, const std::optional<RectI>& clip) const;
    // Whether draw i of this frame is the same as draw i of the last one.
    bool sameOp(std::size_t i) const;

    RenderBackend& backend_;
    std::shared_ptr<Link> link_;
    Stats stats_;
    ui::UiMesh mesh_;
    std::vector<Op> ops_, lastOps_;
    std::vector<Vertex> vertices_, lastVertices_;
    std::vector<int> indices_, lastIndices_;
    // The last frame drawn, and how far it matched the one before.
    bool drawnBefore_ = false;
    Rgba8 lastClear_{};
    int lastW_ = 0, lastH_ = 0;
    std::size_t lastSame_ = 0;
    // The backend's kept layer (its number layer_) holds the first layerAt_ draws.
    bool layerKept_ = false, layersRefused_ = false;
    std::uint64_t layer_ = 0;
    std::size_t layerAt_ = 0;
    // Since the layer was kept: the fewest draws a frame shared, and the frames.
    std::size_t leastShared_ = static_cast<std::size_t>(-1);
    int framesKept_ = 0;
};

}  // namespace platform
