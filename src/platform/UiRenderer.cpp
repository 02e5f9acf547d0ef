/*
 * Turns the UI draw list into clipped triangle draws for the backend and skips redrawing the
 * leading ones that did not change. Each frame, collect fills the op, vertex and index buffers and
 * uploads textures as needed; draw then compares the ops with those of the last frame. If a layer
 * kept in the backend covers only unchanged draws, the frame starts from it and just the rest is
 * sent. The buffers are swapped at the end, so the next frame compares against this one.
 */
#include "platform/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>

#include "platform/GameObject.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Texture.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiSystem.h"

namespace platform {

// Ties uploads to the backend that holds them; expires with the renderer.
struct UiRenderer::Link {
    // Not owned: the backend has to outlive the renderer, because texture destructors reach it
    // through this pointer.
    RenderBackend* backend;
};

namespace {

// What the renderer hangs on a ui::Texture: the backend copy and the pixel
// version it was made from. Freed with the texture.
struct GpuTexture {
    std::weak_ptr<UiRenderer::Link> link;
    TextureId id = 0;
    std::uint64_t version = 0;
    // A texture may outlive the renderer; the lock then fails and the backend is left alone. After
    // a failed creation this runs with id 0.
    ~GpuTexture() {
        if (auto l = link.lock()) l->backend->destroyTexture(id);
    }
};

// Clamping comes first so the cast cannot wrap; 0.5 gives 127.5, which rounds to 128.
std::uint8_t unit(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

PixelImage asImage(const ui::Texture& t) {
    PixelImage img(t.width(), t.height());
    std::copy(t.pixels().begin(), t.pixels().end(), img.data());
    return img;
}

}  // namespace

UiRenderer::UiRenderer(RenderBackend& backend) : backend_(backend), link_(std::make_shared<Link>(Link{&backend})) {}

UiRenderer::~UiRenderer() = default;

TextureId UiRenderer::textureFor(const std::shared_ptr<ui::Texture>& texture) {
    if (!texture || texture->destroyed()) return 0;
    auto gpu = std::static_pointer_cast<GpuTexture>(texture->rendererData);
    // A copy made by another renderer does not match link_ and is replaced below, since its id
    // means nothing to this backend.
    if (gpu && gpu->link.lock() == link_) {
        // Changed pixels are noticed through the version alone.
        if (gpu->version != texture->version()) {
            backend_.updateTexture(gpu->id, asImage(*texture));
            gpu->version = texture->version();
            ++stats_.uploads;
        }
        return gpu->id;
    }
    auto fresh = std::make_shared<GpuTexture>();
    fresh->link = link_;
    fresh->id = backend_.createTexture(asImage(*texture));
    fresh->version = texture->version();
    ++stats_.uploads;
    // A failed creation is not stored on the texture, so the next request tries again.
    if (!fresh->id) return 0;
    texture->rendererData = fresh;
    return fresh->id;
}

void UiRenderer::draw(ui::UiSystem& ui, Rgba8 clear) {
    // Reset before collect, which counts uploads into these stats.
    stats_ = {};
    collect(ui);
    stats_.drawCalls = static_cast<int>(ops_.size());
    for (const Op& op : ops_) stats_.triangles += static_cast<int>(op.indexCount / 3);

    // The draws this frame shares with the last one, from the first on.
    const int w = backend_.width(), h = backend_.height();
    // A layer contains the clear colour and has the frame's size, so a change of either rules out
    // reuse. Once the backend has refused a layer, this stays false and every frame is drawn in
    // full.
    const bool sameBase = !layersRefused_ && drawnBefore_ && clear == lastClear_ && w == lastW_ && h == lastH_;
    std::size_t same = 0;
    if (sameBase)
        while (same < ops_.size() && same < lastOps_.size() && sameOp(same)) ++same;

    std::size_t first = 0;
    // The backend is asked last and may still decline, in which case the whole frame is redrawn.
    if (layerKept_ && sameBase && layerAt_ <= same && backend_.beginFrameFromLayer(layer_)) {
        first = layerAt_;
    } else {
        layerKept_ = false;
        backend_.beginFrame(clear);
    }
    // Without a layer, one is kept at the end of the shared draws once they
    // held over three frames. A kept layer moves up only when every frame for
    // a while shared more than it holds, and then to the least they shared:
    // a prefix that flickers between lengths costs no read-back each frame.
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    constexpr int kFramesBeforeMovingUp = 30;
    std::size_t keepAt = kNone;
    if (!layerKept_) {
        // If 8 draws are shared now and 10 were last time, the layer goes at 8; if 12 are shared
        // now, it waits for another frame to confirm them.
        if (sameBase && same > 0 && same <= lastSame_) keepAt = same;
    } else {
        leastShared_ = std::min(leastShared_, same);
        if (++framesKept_ >= kFramesBeforeMovingUp) {
            // With the layer at 10 and shared counts never below 12 during the period, it moves to
            // 12. That is within this frame's shared draws and beyond first, so the loop below
            // reaches it.
            if (leastShared_ > layerAt_) keepAt = leastShared_;
            leastShared_ = kNone;
            framesKept_ = 0;
        }
    }
    // Runs one step past the last op so that a layer can also be kept after all draws.
    for (std::size_t i = first; i <= ops_.size(); ++i) {
        // Taken before op i is drawn, so the layer holds exactly the ops from 0 to i - 1.
        if (i == keepAt) {
            if (const std::uint64_t layer = backend_.keepLayer()) {
                layer_ = layer;
                layerKept_ = true;
                layerAt_ = i;
                leastShared_ = kNone;
                framesKept_ = 0;
            } else {
                layerKept_ = false;
                layersRefused_ = true;
            }
        }
        if (i == ops_.size()) break;
        const Op& op = ops_[i];
        backend_.setClip(op.clip);
        backend_.drawTriangles(op.texture, std::span(vertices_).subspan(op.firstVertex, op.vertexCount),
                               std::span(indices_).subspan(op.firstIndex, op.indexCount));
    }
    // Keeps the last op's clip from applying to whatever is drawn next.
    backend_.setClip(std::nullopt);
    stats_.keptDraws = static_cast<int>(first);

    lastSame_ = same;
    drawnBefore_ = true;
    lastClear_ = clear;
    lastW_ = w;
    lastH_ = h;
    // Ops hold offsets into the vertex and index buffers, so all three have to be swapped
    // together.
    std::swap(ops_, lastOps_);
    std::swap(vertices_, lastVertices_);
    std::swap(indices_, lastIndices_);
}

bool UiRenderer::sameOp(std::size_t i) const {
    const Op &a = ops_[i], &b = lastOps_[i];
    // The version matters because updateTexture changes pixels under the same id.
    if (a.texture != b.texture || a.version != b.version || a.clip != b.clip || a.vertexCount != b.vertexCount ||
        a.indexCount != b.indexCount)
        return false;
    // The size check rules out padding, whose stray bytes would make memcmp report differences.
    static_assert(sizeof(Vertex) == 5 * 4, "vertices compare as plain words");
    return std::memcmp(vertices_.data() + a.firstVertex, lastVertices_.data() + b.firstVertex,
                       a.vertexCount * sizeof(Vertex)) == 0 &&
           std::equal(indices_.begin() + static_cast<std::ptrdiff_t>(a.firstIndex),
                      indices_.begin() + static_cast<std::ptrdiff_t>(a.firstIndex + a.indexCount),
                      lastIndices_.begin() + static_cast<std::ptrdiff_t>(b.firstIndex));
}

bool UiRenderer::showsNothing(const Op& op, const std::optional<RectI>& clip) const {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    bool seen = false;
    for (std::size_t i = op.firstVertex; i < op.firstVertex + op.vertexCount; ++i) {
        const Vertex& v = vertices_[i];
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
        seen = seen || v.color.a != 0;
    }
    // Fully transparent: every blend leaves the frame as it was.
    if (!seen) return true;
    // Wholly outside the frame or its clip, with a pixel to spare for rounding.
    RectI area{0, 0, backend_.width(), backend_.height()};
    // For a clip from x 0 to 100, an op is dropped when its right edge is below -1 or its left
    // edge above 101.
    if (clip) area = intersect(area, *clip);
    if (area.empty()) return true;
    return x1 < static_cast<float>(area.x) - 1 || y1 < static_cast<float>(area.y) - 1 ||
           x0 > static_cast<float>(area.x + area.w) + 1 || y0 > static_cast<float>(area.y + area.h) + 1;
}

void UiRenderer::collect(ui::UiSystem& ui) {
    ops_.clear();
    vertices_.clear();
    indices_.clear();
    const float screenH = static_cast<float>(backend_.height());
    ui::UiMesh& mesh = mesh_;
    const ui::Camera* camera = ui::Camera::main();
    // Ops keep the order of the draw list, so later items cover earlier ones.
    for (const ui::DrawItem& item : ui.drawList()) {
        ui::Graphic* g = item.graphic;
        if (!g || !g->isActiveAndEnabled()) continue;
        // Screen canvases are laid out in screen pixels; a world canvas is seen
        // through the main camera.
        const ui::Camera* view =
            item.canvas && item.canvas->rootCanvas().renderMode() == ui::Canvas::RenderMode::WorldSpace ? camera : nullptr;
        // Without a main camera, a world canvas passes through unchanged like a screen canvas.
        auto toScreen = [view](ui::Vec3 w) { return view ? view->worldToScreenPoint(w) : w; };
        mesh.clear();
        g->buildMesh(mesh);
        if (mesh.vertices.empty() || mesh.indices.empty()) continue;
        std::shared_ptr<ui::Texture> tex = g->mainTexture();
        TextureId id = 0;
        std::uint64_t version = 0;
        // A graphic without a texture is still drawn, with id 0; one whose texture yields no id is
        // skipped.
        if (tex) {
            id = textureFor(tex);
            if (!id) continue;  // a destroyed texture shows nothing
            version = tex->version();
        }
        std::optional<RectI> clip;
        if (item.clipped) {
            ui::Vec3 lo = toScreen({item.clipRect.x, item.clipRect.y, 0});
            ui::Vec3 hi = toScreen({item.clipRect.xMax(), item.clipRect.yMax(), 0});
            const ui::Rect c = ui::Rect::fromMinMax({lo.x, lo.y}, {hi.x, hi.y});
            int x0 = static_cast<int>(std::floor(c.x)), x1 = static_cast<int>(std::ceil(c.xMax()));
            // UI y grows upwards and backend y downwards: with a height of 600, a clip from 100 to
            // 250 becomes 350 to 500. Rounding outwards keeps partly covered pixels.
            int y0 = static_cast<int>(std::floor(screenH - c.yMax())), y1 = static_cast<int>(std::ceil(screenH - c.y));
            clip = RectI{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        }
        const float groupAlpha = std::clamp(item.groupAlpha, 0.0f, 1.0f);
        auto emit = [&](ui::Vec2 offset, const ui::Color* flat, bool useGraphicAlpha) {
            // Built before anything is appended, so the buffer sizes are this op's start offsets.
            Op op{id, version, clip, vertices_.size(), mesh.vertices.size(), indices_.size(), mesh.indices.size()};
            for (const ui::UiVertex& v : mesh.vertices) {
                // The offset is added in local space, so a shadow turns and scales with its
                // graphic.
                ui::Vec3 w = toScreen(item.localToWorld.transformPoint({v.position + offset, 0}));
                ui::Color c = v.color.clamped();
                if (flat) {
                    ui::Color s = flat->clamped();
                    // With the graphic's alpha in use, a shadow of 0.5 on a vertex of 0.5 gets
                    // 0.25, before the group alpha.
                    c = {s.r, s.g, s.b, useGraphicAlpha ? s.a * c.a : s.a};
                }
                vertices_.push_back({w.x, screenH - w.y, v.uv.x, 1.0f - v.uv.y,
                                     {unit(c.r), unit(c.g), unit(c.b), unit(c.a * groupAlpha)}});
            }
            if (showsNothing(op, clip)) {
                // The op's indices are not added yet, so cutting the vertices back undoes it
                // completely.
                vertices_.resize(op.firstVertex);
                return;
            }
            // Copied without a shift: draw passes each op its own vertex span, so indices count
            // from firstVertex.
            indices_.insert(indices_.end(), mesh.indices.begin(), mesh.indices.end());
            ops_.push_back(op);
        };
        // Shadows are emitted first so that they lie behind the graphic.
        for (const ui::Shadow* s : item.shadows) {
            ui::Color sc = s->effectColor();
            emit(s->effectDistance(), &sc, s->useGraphicAlpha());
        }
        emit({0, 0}, nullptr, false);
    }
}

}  // namespace platform
