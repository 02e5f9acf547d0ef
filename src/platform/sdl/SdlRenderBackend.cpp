// The SDL2 renderer behind RenderBackend: a window on a display, or the
// offscreen video driver with the software renderer when there is none.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <list>
#include <unordered_map>
#include <vector>

#include "platform/Log.h"
#include "platform/RenderBackend.h"

namespace platform {
namespace {

class SdlRenderBackend final : public RenderBackend {
public:
    ~SdlRenderBackend() override {
        for (auto& [key, copy] : scaled_) SDL_DestroyTexture(copy.tex);
        for (auto& [id, tex] : textures_) SDL_DestroyTexture(tex.tex);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool open(const RenderOptions& o, std::string* error) {
        bool offscreen = o.forceOffscreen || !displayAvailable();
        if (!offscreen && !start(false, o, error)) {
            logLine(LogLevel::Warning, "render: no window (" + lastError() + "), drawing offscreen");
            offscreen = true;
        }
        if (offscreen && !start(true, o, error)) return false;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return true;
    }

    std::string name() const override { return offscreen_ ? "sdl-offscreen" : "sdl-window"; }
    bool hasWindow() const override { return !offscreen_; }
    int width() const override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        return w;
    }
    int height() const override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        return h;
    }
    void resize(int width, int height) override {
        if (width <= 0 || height <= 0) return;
        SDL_SetWindowSize(window_, width, height);
        // The software renderer picks the new surface size up from this event.
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        e.window.windowID = SDL_GetWindowID(window_);
        e.window.data1 = width;
        e.window.data2 = height;
        SDL_PushEvent(&e);
    }

    TextureId createTexture(const PixelImage& pixels) override {
        if (pixels.empty()) return 0;
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pixels.width(),
                                           pixels.height());
        if (!t) {
            logLine(LogLevel::Error, "render: texture creation failed: " + lastError());
            return 0;
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        upload(t, pixels);
        TextureId id = next_++;
        textures_[id] = {t, pixels.width(), pixels.height(), keptPixels(pixels)};
        return id;
    }
    void updateTexture(TextureId id, const PixelImage& pixels) override {
        auto it = textures_.find(id);
        if (it == textures_.end()) return;
        dropScaled(id);
        if (it->second.w != pixels.width() || it->second.h != pixels.height()) {
            SDL_DestroyTexture(it->second.tex);
            textures_.erase(it);
            TextureId fresh = createTexture(pixels);
            if (fresh) {
                textures_[id] = std::move(textures_[fresh]);
                textures_.erase(fresh);
            }
            return;
        }
        upload(it->second.tex, pixels);
        it->second.pixels = keptPixels(pixels);
    }
    void destroyTexture(TextureId id) override {
        auto it = textures_.find(id);
        if (it == textures_.end()) return;
        dropScaled(id);
        SDL_DestroyTexture(it->second.tex);
        textures_.erase(it);
    }
    std::size_t textureCount() const override { return textures_.size(); }

    void beginFrame(Rgba8 c) override {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderClear(renderer_);
    }
    void setClip(std::optional<RectI> clip) override {
        if (!clip) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            return;
        }
        // An empty SDL clip rect means "no clip": keep a 1-pixel rect off screen instead.
        SDL_Rect r{clip->x, clip->y, clip->w, clip->h};
        if (clip->empty()) r = {-10, -10, 1, 1};
        SDL_RenderSetClipRect(renderer_, &r);
    }
    void drawTriangles(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) override {
        if (vertices.empty()) return;
        Tex* tex = nullptr;
        if (texture) {
            auto it = textures_.find(texture);
            if (it == textures_.end()) return;
            tex = &it->second;
        }
        // Axis-aligned quads (most of an interface) go through the blitter, which
        // is many times faster than the software triangle rasteriser; the rest
        // (turned or radial pieces) are drawn as triangles, in order.
        pending_.clear();
        std::size_t n = indices.empty() ? vertices.size() : indices.size();
        auto at = [&](std::size_t k) -> int { return indices.empty() ? static_cast<int>(k) : indices[k]; };
        for (std::size_t k = 0; k + 2 < n; k += 3) {
            if (k + 5 < n) {
                int q[6] = {at(k), at(k + 1), at(k + 2), at(k + 3), at(k + 4), at(k + 5)};
                if (blitQuad(texture, tex, vertices, q)) {
                    k += 3;
                    continue;
                }
            }
            for (int j = 0; j < 3; ++j) {
                int v = at(k + j);
                if (v >= 0 && static_cast<std::size_t>(v) < vertices.size()) pending_.push_back(v);
            }
        }
        flushTriangles(tex, vertices);
    }
    void endFrame() override { SDL_RenderPresent(renderer_); }
    PixelImage readPixels() override {
        PixelImage out(width(), height());
        if (out.empty()) return out;
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), out.width() * 4) != 0)
            logLine(LogLevel::Error, "render: reading the frame failed: " + lastError());
        return out;
    }

    bool pollEvent(WindowEvent& out) override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (translate(e, out)) return true;
        }
        return false;
    }

private:
    struct Tex {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        // The pixels, kept to make scaled copies from (empty for a texture too
        // large to keep twice, and on a GPU renderer).
        PixelImage pixels;
    };

    // A texture part smoothly scaled to one size. SDL's software renderer
    // scales a texture through temporary surfaces at every copy, which is most
    // of a particle frame's time; a kept copy is blended 1:1 instead, giving
    // the same pixels (SDL stretches with the same linear filter).
    struct ScaledKey {
        TextureId id = 0;
        int x = 0, y = 0, w = 0, h = 0;  // the part, in texture pixels
        int dw = 0, dh = 0;              // the size drawn
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledKeyHash {
        std::size_t operator()(const ScaledKey& k) const {
            std::size_t h = k.id;
            for (int v : {k.x, k.y, k.w, k.h, k.dw, k.dh}) h = h * 1000003u ^ static_cast<std::size_t>(v);
            return h;
        }
    };
    struct ScaledCopy {
        SDL_Texture* tex = nullptr;
        std::size_t bytes = 0;
        std::list<ScaledKey>::iterator age;  // in ages_, the most recently drawn first
    };
    // Copies are made for draws up to this many pixels, and kept within a
    // budget (the least recently drawn go first), so sizes that change every
    // frame (a tweened scale) cannot grow the cache.
    static constexpr long kMaxScaledPixels = 256L * 256L;
    static constexpr std::size_t kScaledBudgetBytes = std::size_t{16} << 20;
    static constexpr long kMaxKeptPixels = 1024L * 1024L;

    PixelImage keptPixels(const PixelImage& pixels) const {
        if (!software_ || static_cast<long>(pixels.width()) * pixels.height() > kMaxKeptPixels) return {};
        return pixels;
    }

    void dropScaled(TextureId id) {
        if (scaled_.empty()) return;
        for (auto it = scaled_.begin(); it != scaled_.end();) {
            if (it->first.id != id) {
                ++it;
                continue;
            }
            SDL_DestroyTexture(it->second.tex);
            scaledBytes_ -= it->second.bytes;
            ages_.erase(it->second.age);
            it = scaled_.erase(it);
        }
    }

    // The part src of a texture scaled to dw x dh, made on first use; null when
    // it cannot be kept (the caller then lets SDL scale it).
    SDL_Texture* scaledCopy(TextureId id, const Tex& t, const SDL_Rect& src, int dw, int dh) {
        if (!software_ || t.pixels.empty() || dw <= 0 || dh <= 0 || static_cast<long>(dw) * dh > kMaxScaledPixels)
            return nullptr;
        if (src.x < 0 || src.y < 0 || src.w <= 0 || src.h <= 0 || src.x + src.w > t.w || src.y + src.h > t.h)
            return nullptr;
        const ScaledKey key{id, src.x, src.y, src.w, src.h, dw, dh};
        if (auto it = scaled_.find(key); it != scaled_.end()) {
            ages_.splice(ages_.begin(), ages_, it->second.age);
            return it->second.tex;
        }
        // The part alone as ARGB words (the format SDL scales in), so the filter
        // never reads the pixels around it; its last column and row are repeated
        // once more, as the filter may read a pixel past the edge.
        const int pw = src.w + 1;
        std::vector<Uint32> padded(static_cast<std::size_t>(pw) * static_cast<std::size_t>(src.h + 1) + 4);
        for (int y = 0; y <= src.h; ++y) {
            Uint32* to = padded.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(pw);
            for (int x = 0; x <= src.w; ++x) {
                const Rgba8 p = t.pixels.at(src.x + std::min(x, src.w - 1), src.y + std::min(y, src.h - 1));
                to[x] = Uint32{p.a} << 24 | Uint32{p.r} << 16 | Uint32{p.g} << 8 | Uint32{p.b};
            }
        }
        SDL_Surface* part =
            SDL_CreateRGBSurfaceWithFormatFrom(padded.data(), src.w, src.h, 32, pw * 4, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, dw, dh, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Texture* copy = nullptr;
        if (part && out && SDL_SoftStretchLinear(part, nullptr, out, nullptr) == 0) {
            copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, dw, dh);
            if (copy) {
                SDL_UpdateTexture(copy, nullptr, out->pixels, out->pitch);
                SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
            }
        }
        SDL_FreeSurface(part);
        SDL_FreeSurface(out);
        if (!copy) return nullptr;
        const std::size_t bytes = static_cast<std::size_t>(dw) * static_cast<std::size_t>(dh) * 4;
        while (!ages_.empty() && scaledBytes_ + bytes > kScaledBudgetBytes) {
            auto old = scaled_.find(ages_.back());
            SDL_DestroyTexture(old->second.tex);
            scaledBytes_ -= old->second.bytes;
            scaled_.erase(old);
            ages_.pop_back();
        }
        ages_.push_front(key);
        scaled_[key] = {copy, bytes, ages_.begin()};
        scaledBytes_ += bytes;
        return copy;
    }

    static std::string lastError() { return SDL_GetError(); }

    static void upload(SDL_Texture* t, const PixelImage& pixels) {
        SDL_UpdateTexture(t, nullptr, pixels.data(), pixels.width() * 4);
    }

    void flushTriangles(Tex* tex, std::span<const Vertex> vertices) {
        if (pending_.empty()) return;
        verts_.resize(vertices.size());
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            const Vertex& v = vertices[i];
            verts_[i].position = {v.x, v.y};
            verts_[i].tex_coord = {v.u, v.v};
            verts_[i].color = {v.color.r, v.color.g, v.color.b, v.color.a};
        }
        SDL_RenderGeometry(renderer_, tex ? tex->tex : nullptr, verts_.data(), static_cast<int>(verts_.size()),
                           pending_.data(), static_cast<int>(pending_.size()));
        pending_.clear();
    }

    // Two triangles covering an axis-aligned rect, with the texture laid
    // straight on it and one colour: drawn as a (flipped) copy. False otherwise.
    bool blitQuad(TextureId id, Tex* tex, std::span<const Vertex> vs, const int (&q)[6]) {
        for (int i : q)
            if (i < 0 || static_cast<std::size_t>(i) >= vs.size()) return false;
        const Vertex& a = vs[static_cast<std::size_t>(q[0])];
        float x0 = a.x, x1 = a.x, y0 = a.y, y1 = a.y;
        for (int i : q) {
            const Vertex& v = vs[static_cast<std::size_t>(i)];
            if (!(v.color == a.color)) return false;
            x0 = std::min(x0, v.x);
            x1 = std::max(x1, v.x);
            y0 = std::min(y0, v.y);
            y1 = std::max(y1, v.y);
        }
        const float eps = 1e-3f;
        if (x1 - x0 < eps || y1 - y0 < eps) return true;  // nothing to draw
        // Every corner on the rect's corners, u following x and v following y.
        float uAt[2] = {NAN, NAN}, vAt[2] = {NAN, NAN};
        int corners = 0;
        for (int i : q) {
            const Vertex& v = vs[static_cast<std::size_t>(i)];
            bool left = std::abs(v.x - x0) < eps, right = std::abs(v.x - x1) < eps;
            bool top = std::abs(v.y - y0) < eps, bottom = std::abs(v.y - y1) < eps;
            if (!(left || right) || !(top || bottom)) return false;
            int cx = right ? 1 : 0, cy = bottom ? 1 : 0;
            if (std::isnan(uAt[cx])) uAt[cx] = v.u;
            else if (std::abs(uAt[cx] - v.u) > 1e-5f) return false;
            if (std::isnan(vAt[cy])) vAt[cy] = v.v;
            else if (std::abs(vAt[cy] - v.v) > 1e-5f) return false;
            corners |= 1 << (cx + 2 * cy);
        }
        if (corners != 15) return false;
        // The two triangles must not overlap: their areas add up to the rect's.
        auto area = [&](int i, int j, int k) {
            const Vertex &p = vs[static_cast<std::size_t>(i)], &r = vs[static_cast<std::size_t>(j)], &t = vs[static_cast<std::size_t>(k)];
            return std::abs((r.x - p.x) * (t.y - p.y) - (t.x - p.x) * (r.y - p.y)) / 2;
        };
        float rectArea = (x1 - x0) * (y1 - y0);
        if (std::abs(area(q[0], q[1], q[2]) + area(q[3], q[4], q[5]) - rectArea) > rectArea * 1e-3f) return false;
        flushTriangles(tex, vs);
        // Edges snap to whole pixels, so the pieces of a sliced image meet without seams.
        int ix0 = static_cast<int>(std::lround(x0)), ix1 = static_cast<int>(std::lround(x1));
        int iy0 = static_cast<int>(std::lround(y0)), iy1 = static_cast<int>(std::lround(y1));
        if (ix1 <= ix0 || iy1 <= iy0) return true;
        SDL_Rect dst{ix0, iy0, ix1 - ix0, iy1 - iy0};
        const Rgba8 c = a.color;
        if (!tex) {
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            SDL_RenderFillRect(renderer_, &dst);
            return true;
        }
        int flip = SDL_FLIP_NONE;
        float u0 = uAt[0], u1 = uAt[1], v0 = vAt[0], v1 = vAt[1];
        if (u1 < u0) {
            std::swap(u0, u1);
            flip |= SDL_FLIP_HORIZONTAL;
        }
        if (v1 < v0) {
            std::swap(v0, v1);
            flip |= SDL_FLIP_VERTICAL;
        }
        SDL_Rect src{static_cast<int>(std::lround(u0 * tex->w)), static_cast<int>(std::lround(v0 * tex->h)), 0, 0};
        src.w = static_cast<int>(std::lround(u1 * tex->w)) - src.x;
        src.h = static_cast<int>(std::lround(v1 * tex->h)) - src.y;
        if (src.w <= 0 || src.h <= 0) return true;
        // Within a pixel of the texture's own size: copy it 1:1 (the blitter's
        // fast path) rather than stretch it by a pixel.
        if (std::abs(dst.w - src.w) <= 1 && std::abs(dst.h - src.h) <= 1) {
            dst.w = src.w;
            dst.h = src.h;
        }
        if (flip == SDL_FLIP_NONE && (dst.w != src.w || dst.h != src.h)) {
            if (SDL_Texture* scaled = scaledCopy(id, *tex, src, dst.w, dst.h)) {
                SDL_SetTextureColorMod(scaled, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(scaled, c.a);
                SDL_RenderCopy(renderer_, scaled, nullptr, &dst);
                return true;
            }
        }
        SDL_SetTextureColorMod(tex->tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex->tex, c.a);
        if (flip == SDL_FLIP_NONE)
            SDL_RenderCopy(renderer_, tex->tex, &src, &dst);
        else
            SDL_RenderCopyEx(renderer_, tex->tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        // Triangles carry their colour in their vertices: leave the texture untinted.
        SDL_SetTextureColorMod(tex->tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex->tex, 255);
        return true;
    }

    bool start(bool offscreen, const RenderOptions& o, std::string* error) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, offscreen ? "offscreen" : "");
        if (offscreen) {
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
            // The window surface stays a plain surface: no GPU driver is probed
            // to present it (there is nothing to present to).
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            if (error) *error = lastError();
            return false;
        }
        videoUp_ = true;
        // The environment may already name a headless driver (SDL_VIDEODRIVER=offscreen).
        const char* driver = SDL_GetCurrentVideoDriver();
        std::string d = driver ? driver : "";
        if (d == "offscreen" || d == "dummy") {
            offscreen = true;
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
        Uint32 flags = offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
        window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                   flags);
        if (window_) {
            // No vsync offscreen: frames are as fast as the CPU draws them.
            Uint32 rflags = offscreen ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
            renderer_ = SDL_CreateRenderer(window_, -1, rflags);
            if (!renderer_ && !offscreen) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!window_ || !renderer_) {
            if (error) *error = lastError();
            if (renderer_) SDL_DestroyRenderer(renderer_);
            if (window_) SDL_DestroyWindow(window_);
            renderer_ = nullptr;
            window_ = nullptr;
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            videoUp_ = false;
            return false;
        }
        offscreen_ = offscreen;
        SDL_RendererInfo info{};
        software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        return true;
    }

    static WindowEvent ev(WindowEvent::Type t, int x = 0, int y = 0, int button = 0) {
        WindowEvent w;
        w.type = t;
        w.x = x;
        w.y = y;
        w.button = button;
        return w;
    }

    bool translate(const SDL_Event& e, WindowEvent& out) {
        using T = WindowEvent::Type;
        switch (e.type) {
            case SDL_QUIT: out = ev(T::Quit); return true;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED: out = ev(T::FocusGained); return true;
                    case SDL_WINDOWEVENT_FOCUS_LOST: out = ev(T::FocusLost); return true;
                    case SDL_WINDOWEVENT_MINIMIZED: out = ev(T::Minimized); return true;
                    case SDL_WINDOWEVENT_RESTORED: out = ev(T::Restored); return true;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        out = ev(T::Resized, e.window.data1, e.window.data2);
                        return true;
                    default: return false;
                }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                out = ev(e.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp, e.button.x, e.button.y,
                         e.button.button);
                return true;
            case SDL_MOUSEMOTION: out = ev(T::PointerMove, e.motion.x, e.motion.y); return true;
            case SDL_KEYDOWN:
                if (e.key.repeat) return false;
                out = ev(T::Key);
                out.key = SDL_GetKeyName(e.key.keysym.sym);
                return true;
            case SDL_TEXTINPUT:
                out = ev(T::Text);
                out.key = e.text.text;
                return true;
            case SDL_MOUSEWHEEL: out = ev(T::Scroll, e.wheel.x, e.wheel.y); return true;
            default: return false;
        }
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool videoUp_ = false;
    bool offscreen_ = false;
    bool software_ = false;  // a GPU renderer scales as it draws: no copies are kept there
    std::unordered_map<TextureId, Tex> textures_;
    TextureId next_ = 1;
    std::vector<SDL_Vertex> verts_;
    std::vector<int> pending_;
    std::unordered_map<ScaledKey, ScaledCopy, ScaledKeyHash> scaled_;
    std::list<ScaledKey> ages_;
    std::size_t scaledBytes_ = 0;
};

}  // namespace

bool displayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

std::unique_ptr<RenderBackend> createSdlRenderBackend(const RenderOptions& options, std::string* error) {
    auto b = std::make_unique<SdlRenderBackend>();
    if (!b->open(options, error)) return nullptr;
    return b;
}

}  // namespace platform
