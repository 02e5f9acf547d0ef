#include "platform/UiRenderer.h"

#include <algorithm>
#include <cmath>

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
    RenderBackend* backend;
};

namespace {

// What the renderer hangs on a ui::Texture: the backend copy and the pixel
// version it was made from. Freed with the texture.
struct GpuTexture {
    std::weak_ptr<UiRenderer::Link> link;
    TextureId id = 0;
    std::uint64_t version = 0;
    ~GpuTexture() {
        if (auto l = link.lock()) l->backend->destroyTexture(id);
    }
};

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
    if (gpu && gpu->link.lock() == link_) {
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
    if (!fresh->id) return 0;
    texture->rendererData = fresh;
    return fresh->id;
}

void UiRenderer::draw(ui::UiSystem& ui, Rgba8 clear) {
    stats_ = {};
    backend_.beginFrame(clear);
    const float screenH = static_cast<float>(backend_.height());
    ui::UiMesh mesh;
    const ui::Camera* camera = ui::Camera::main();
    for (const ui::DrawItem& item : ui.drawList()) {
        ui::Graphic* g = item.graphic;
        if (!g || !g->isActiveAndEnabled()) continue;
        // Screen canvases are laid out in screen pixels; a world canvas is seen
        // through the main camera.
        const ui::Camera* view =
            item.canvas && item.canvas->rootCanvas().renderMode() == ui::Canvas::RenderMode::WorldSpace ? camera : nullptr;
        auto toScreen = [view](ui::Vec3 w) { return view ? view->worldToScreenPoint(w) : w; };
        mesh.clear();
        g->buildMesh(mesh);
        if (mesh.vertices.empty() || mesh.indices.empty()) continue;
        std::shared_ptr<ui::Texture> tex = g->mainTexture();
        TextureId id = 0;
        if (tex) {
            id = textureFor(tex);
            if (!id) continue;  // a destroyed texture shows nothing
        }
        if (item.clipped) {
            ui::Vec3 lo = toScreen({item.clipRect.x, item.clipRect.y, 0});
            ui::Vec3 hi = toScreen({item.clipRect.xMax(), item.clipRect.yMax(), 0});
            const ui::Rect c = ui::Rect::fromMinMax({lo.x, lo.y}, {hi.x, hi.y});
            int x0 = static_cast<int>(std::floor(c.x)), x1 = static_cast<int>(std::ceil(c.xMax()));
            int y0 = static_cast<int>(std::floor(screenH - c.yMax())), y1 = static_cast<int>(std::ceil(screenH - c.y));
            backend_.setClip(RectI{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
        } else {
            backend_.setClip(std::nullopt);
        }
        indices_.assign(mesh.indices.begin(), mesh.indices.end());
        const float groupAlpha = std::clamp(item.groupAlpha, 0.0f, 1.0f);
        auto emit = [&](ui::Vec2 offset, const ui::Color* flat, bool useGraphicAlpha) {
            vertices_.resize(mesh.vertices.size());
            for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
                const ui::UiVertex& v = mesh.vertices[i];
                ui::Vec3 w = toScreen(item.localToWorld.transformPoint({v.position + offset, 0}));
                ui::Color c = v.color.clamped();
                if (flat) {
                    ui::Color s = flat->clamped();
                    c = {s.r, s.g, s.b, useGraphicAlpha ? s.a * c.a : s.a};
                }
                vertices_[i] = {w.x, screenH - w.y, v.uv.x, 1.0f - v.uv.y,
                                {unit(c.r), unit(c.g), unit(c.b), unit(c.a * groupAlpha)}};
            }
            backend_.drawTriangles(id, vertices_, indices_);
            ++stats_.drawCalls;
            stats_.triangles += static_cast<int>(indices_.size() / 3);
        };
        for (const ui::Shadow* s : item.shadows) {
            ui::Color sc = s->effectColor();
            emit(s->effectDistance(), &sc, s->useGraphicAlpha());
        }
        emit({0, 0}, nullptr, false);
    }
    backend_.setClip(std::nullopt);
}

}  // namespace platform
