// The SDL2 renderer behind RenderBackend: a window on a display, or the
// offscreen video driver with the software renderer when there is none.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <list>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/Log.h"
#include "platform/RenderBackend.h"

namespace platform {
namespace {

class SdlRenderBackend final : public RenderBackend {
public:
    ~SdlRenderBackend() override {
        for (auto& [key, copy] : scaled_)
            if (copy.tex) SDL_DestroyTexture(copy.tex);
        for (auto& [id, tex] : textures_) SDL_DestroyTexture(tex.tex);
        if (layer_) SDL_DestroyTexture(layer_);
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
        textures_[id] = {t, pixels.width(), pixels.height(), keptPixels(pixels), std::nullopt};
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
        it->second.whole.reset();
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
        clip_ = clip;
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
    // Kept in the output's own format, so putting it back is a plain copy of
    // the same words (a GPU renderer keeps none: reading it back costs more
    // than drawing).
    std::uint64_t keepLayer() override {
        layerKept_ = false;
        const int w = width(), h = height();
        if (!software_ || w <= 0 || h <= 0) return 0;
        const Uint32 format = SDL_GetWindowPixelFormat(window_);
        if (!layer_ || layerW_ != w || layerH_ != h || layerFormat_ != format) {
            if (layer_) SDL_DestroyTexture(layer_);
            layer_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, w, h);
            if (!layer_) return 0;
            SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
            layerW_ = w;
            layerH_ = h;
            layerFormat_ = format;
        }
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(layer_, nullptr, &pixels, &pitch) != 0) return 0;
        layerKept_ = SDL_RenderReadPixels(renderer_, nullptr, format, pixels, pitch) == 0;
        SDL_UnlockTexture(layer_);
        return layerKept_ ? ++layerNumber_ : 0;
    }
    bool beginFrameFromLayer(std::uint64_t layer) override {
        if (!layerKept_ || layer != layerNumber_ || width() != layerW_ || height() != layerH_ ||
            SDL_GetWindowPixelFormat(window_) != layerFormat_)
            return false;
        clip_.reset();
        SDL_RenderSetClipRect(renderer_, nullptr);
        return SDL_RenderCopy(renderer_, layer_, nullptr, nullptr) == 0;
    }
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
    // What a texture part holds, found once per part: one colour throughout
    // (then any stretch of it is that colour), or only opaque pixels.
    struct RegionKey {
        TextureId id = 0;
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const RegionKey&) const = default;
    };
    struct RegionKeyHash {
        std::size_t operator()(const RegionKey& k) const {
            std::size_t h = k.id;
            for (int v : {k.x, k.y, k.w, k.h}) h = h * 1000003u ^ static_cast<std::size_t>(v);
            return h;
        }
    };
    struct RegionInfo {
        bool uniform = false, opaque = false;
        Rgba8 colour{};
        // Where its pixels that are not clear lie, from the part's top-left
        // (empty when it is clear throughout).
        int x = 0, y = 0, w = 0, h = 0;
    };

    struct Tex {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        // The pixels, kept to make scaled copies from (empty for a texture too
        // large to keep twice, and on a GPU renderer).
        PixelImage pixels;
        mutable std::optional<RegionInfo> whole;  // what the whole texture holds, once asked
    };

    // A texture part smoothly scaled to one size. SDL's software renderer
    // scales a texture through temporary surfaces at every copy, which is most
    // of a particle frame's time; a kept copy is blended 1:1 instead, giving
    // the same pixels (SDL stretches with the same linear filter).
    struct ScaledKey {
        TextureId id = 0;
        int x = 0, y = 0, w = 0, h = 0;  // the part, in texture pixels
        int dw = 0, dh = 0;              // the size drawn
        // An opaque part's colour modulation, applied to the copy's pixels
        // (0: none, the copy is modulated as it is drawn).
        std::uint32_t tint = 0;
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledKeyHash {
        std::size_t operator()(const ScaledKey& k) const {
            std::size_t h = k.id;
            for (int v : {k.x, k.y, k.w, k.h, k.dw, k.dh, static_cast<int>(k.tint)})
                h = h * 1000003u ^ static_cast<std::size_t>(v);
            return h;
        }
    };
    struct ScaledCopy {
        SDL_Texture* tex = nullptr;  // null: every pixel of the scaled part is clear
        std::size_t bytes = 0;
        std::list<ScaledKey>::iterator age;  // in ages_, the most recently drawn first
        // The part of the drawn size the copy holds: the clear rows and columns
        // round a blended copy are left out, since blending a clear pixel leaves
        // the frame as it was (a piece's sprite is a fifth margin).
        SDL_Rect kept{};
        // A blended copy's kept pixels as ARGB words, row after row, for the
        // tinted draws the backend blends itself.
        std::vector<Uint32> argb;
    };
    // Copies are made for draws up to this many pixels, and kept within a
    // budget (the least recently drawn go first), so sizes that change every
    // frame (a tweened scale) cannot grow the cache.
    // Full-screen backgrounds and veils are kept too: stretching one costs
    // more than the rest of a frame.
    static constexpr long kMaxScaledPixels = 2048L * 2048L;
    static constexpr std::size_t kScaledBudgetBytes = std::size_t{64} << 20;
    static constexpr long kMaxKeptPixels = 1024L * 1024L;

    PixelImage keptPixels(const PixelImage& pixels) const {
        if (!software_ || static_cast<long>(pixels.width()) * pixels.height() > kMaxKeptPixels) return {};
        return pixels;
    }

    void dropScaled(TextureId id) {
        for (auto it = regions_.begin(); it != regions_.end();) {
            if (it->first.id == id) it = regions_.erase(it);
            else ++it;
        }
        if (scaled_.empty()) return;
        for (auto it = scaled_.begin(); it != scaled_.end();) {
            if (it->first.id != id) {
                ++it;
                continue;
            }
            if (it->second.tex) SDL_DestroyTexture(it->second.tex);
            scaledBytes_ -= it->second.bytes;
            ages_.erase(it->second.age);
            it = scaled_.erase(it);
        }
    }

    // The part src of a texture scaled to dw x dh, made on first use; null when
    // it cannot be kept (the caller then lets SDL scale it).
    // tint (0: none) is an opaque part's colour modulation, baked into the
    // copy with the blitter's own arithmetic, so the copy is drawn unblended.
    const ScaledCopy* scaledCopy(TextureId id, const Tex& t, const SDL_Rect& src, int dw, int dh,
                                 std::uint32_t tint = 0) {
        if (!software_ || t.pixels.empty() || dw <= 0 || dh <= 0 || static_cast<long>(dw) * dh > kMaxScaledPixels)
            return nullptr;
        if (src.x < 0 || src.y < 0 || src.w <= 0 || src.h <= 0 || src.x + src.w > t.w || src.y + src.h > t.h)
            return nullptr;
        const ScaledKey key{id, src.x, src.y, src.w, src.h, dw, dh, tint};
        if (auto it = scaled_.find(key); it != scaled_.end()) {
            ages_.splice(ages_.begin(), ages_, it->second.age);
            return &it->second;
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
        std::vector<Uint32> argb;
        SDL_Rect kept{0, 0, dw, dh};
        bool made = false;
        if (part) SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_NONE);
        // A part drawn at its own size is copied as it is.
        const bool stretched = dw != src.w || dh != src.h;
        if (part && out && (stretched ? SDL_SoftStretchLinear(part, nullptr, out, nullptr) == 0
                                      : SDL_BlitSurface(part, nullptr, out, nullptr) == 0)) {
            if (tint) bake(out, tint);
            else kept = opaqueBounds(out);
            made = true;
            if (kept.w > 0) {
                copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kept.w, kept.h);
                if (copy) {
                    const auto* from = static_cast<const Uint8*>(out->pixels) + kept.y * out->pitch + kept.x * 4;
                    SDL_UpdateTexture(copy, nullptr, from, out->pitch);
                    SDL_SetTextureBlendMode(copy, tint ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                }
                if (!tint) {
                    argb.resize(static_cast<std::size_t>(kept.w) * static_cast<std::size_t>(kept.h));
                    for (int y = 0; y < kept.h; ++y) {
                        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(out->pixels) +
                                                                          (kept.y + y) * out->pitch) + kept.x;
                        std::copy(row, row + kept.w, argb.begin() + static_cast<std::ptrdiff_t>(y) * kept.w);
                    }
                }
            }
        }
        SDL_FreeSurface(part);
        SDL_FreeSurface(out);
        if (!made || (!copy && kept.w > 0)) return nullptr;
        // An entry for a clear part still counts, so such entries cannot pile up either.
        const std::size_t bytes = std::max<std::size_t>(64, static_cast<std::size_t>(kept.w) * static_cast<std::size_t>(kept.h) * 4) + argb.size() * 4;
        while (!ages_.empty() && scaledBytes_ + bytes > kScaledBudgetBytes) {
            auto old = scaled_.find(ages_.back());
            if (old->second.tex) SDL_DestroyTexture(old->second.tex);
            scaledBytes_ -= old->second.bytes;
            scaled_.erase(old);
            ages_.pop_back();
        }
        ages_.push_front(key);
        const ScaledCopy& entry = scaled_[key] = {copy, bytes, ages_.begin(), kept, std::move(argb)};
        scaledBytes_ += bytes;
        return &entry;
    }

    // A tinted draw of a blended copy at `at`, blended straight into the frame
    // with the blitter's arithmetic for a tinted copy (tint, premultiply, then
    // src + (255 - a) x dst / 255 a channel), skipping the pixels it leaves as
    // they were. False when the frame's format is not the plain 32-bit one the
    // formula is known for; SDL then draws it.
    bool blendTinted(const ScaledCopy& copy, Rgba8 mod, const SDL_Rect& at) {
        if (!software_ || !window_ || copy.argb.empty()) return false;
        SDL_Surface* s = SDL_GetWindowSurface(window_);
        if (!s || s->format->BytesPerPixel != 4 || s->format->Amask || s->format->Rmask != 0x00ff0000u ||
            s->format->Gmask != 0x0000ff00u || s->format->Bmask != 0x000000ffu)
            return false;
        SDL_RenderFlush(renderer_);
        SDL_Rect r = at;
        const SDL_Rect bounds{0, 0, s->w, s->h};
        if (!SDL_IntersectRect(&r, &bounds, &r)) return true;
        if (clip_) {
            const SDL_Rect c{clip_->x, clip_->y, clip_->w, clip_->h};
            if (clip_->empty() || !SDL_IntersectRect(&r, &c, &r)) return true;
        }
        const bool lock = SDL_MUSTLOCK(s);
        if (lock && SDL_LockSurface(s) != 0) return false;
        const Uint32 mr = mod.r, mg = mod.g, mb = mod.b, ma = mod.a;
        for (int y = r.y; y < r.y + r.h; ++y) {
            Uint32* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + r.x;
            const Uint32* p = copy.argb.data() + static_cast<std::size_t>(y - at.y) * static_cast<std::size_t>(at.w) +
                              (r.x - at.x);
            for (int x = 0; x < r.w; ++x) {
                const Uint32 v = p[x];
                const Uint32 a = (v >> 24) * ma / 255;
                Uint32 sr = (v >> 16 & 0xff) * mr / 255, sg = (v >> 8 & 0xff) * mg / 255, sb = (v & 0xff) * mb / 255;
                const Uint32 o = d[x];
                if (a < 255) {
                    sr = sr * a / 255;
                    sg = sg * a / 255;
                    sb = sb * a / 255;
                }
                const Uint32 k = 255 - a;
                d[x] = (sr + k * (o >> 16 & 0xff) / 255) << 16 | (sg + k * (o >> 8 & 0xff) / 255) << 8 |
                       (sb + k * (o & 0xff) / 255);
            }
        }
        if (lock) SDL_UnlockSurface(s);
        return true;
    }

    // The smallest rect holding every pixel of an ARGB surface that is not
    // clear (empty when all are).
    static SDL_Rect opaqueBounds(const SDL_Surface* s) {
        int x0 = s->w, x1 = -1, y0 = s->h, y1 = -1;
        for (int y = 0; y < s->h; ++y) {
            const auto* p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            int first = 0;
            while (first < s->w && !(p[first] >> 24)) ++first;
            if (first == s->w) continue;
            int last = s->w - 1;
            while (!(p[last] >> 24)) --last;
            x0 = std::min(x0, first);
            x1 = std::max(x1, last);
            y0 = std::min(y0, y);
            y1 = y;
        }
        if (x1 < 0) return {0, 0, 0, 0};
        return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }

    // The blitter's colour modulation, (c x m) / 255 a channel, on ARGB words.
    static void bake(SDL_Surface* s, std::uint32_t tint) {
        const Uint32 mr = tint >> 16 & 0xff, mg = tint >> 8 & 0xff, mb = tint & 0xff;
        for (int y = 0; y < s->h; ++y) {
            Uint32* p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x) {
                const Uint32 v = p[x];
                p[x] = (v & 0xff000000u) | ((v >> 16 & 0xff) * mr / 255) << 16 | ((v >> 8 & 0xff) * mg / 255) << 8 |
                       (v & 0xff) * mb / 255;
            }
        }
    }

    const RegionInfo* region(TextureId id, const Tex& t, const SDL_Rect& src) {
        if (t.pixels.empty() || src.x < 0 || src.y < 0 || src.w <= 0 || src.h <= 0 || src.x + src.w > t.w ||
            src.y + src.h > t.h)
            return nullptr;
        const RegionKey key{id, src.x, src.y, src.w, src.h};
        // The whole texture, most draws' part, is looked up without hashing.
        const bool whole = src.x == 0 && src.y == 0 && src.w == t.w && src.h == t.h;
        if (whole && t.whole) return &*t.whole;
        if (!whole)
            if (auto it = regions_.find(key); it != regions_.end()) return &it->second;
        RegionInfo info;
        const Rgba8 first = t.pixels.at(src.x, src.y);
        info.uniform = info.opaque = true;
        info.colour = first;
        int x0 = src.w, x1 = -1, y0 = src.h, y1 = -1;
        for (int y = 0; y < src.h; ++y)
            for (int x = 0; x < src.w; ++x) {
                const Rgba8 p = t.pixels.at(src.x + x, src.y + y);
                if (!(p == first)) info.uniform = false;
                if (p.a != 255) info.opaque = false;
                if (p.a) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = y;
                }
            }
        if (x1 >= 0) {
            info.x = x0;
            info.y = y0;
            info.w = x1 - x0 + 1;
            info.h = y1 - y0 + 1;
        }
        if (whole) return &*(t.whole = info);
        return &regions_.emplace(key, info).first->second;
    }

    // A modulated copy of one colour throughout, blended straight into the
    // frame with the blitter's arithmetic (it blends pixel by pixel with
    // divisions, the slowest part of a frame). False when it cannot be done
    // so; the copy is then left to SDL.
    bool fillUniform(Rgba8 texel, Rgba8 mod, const SDL_Rect& dst) {
        if (!software_ || !window_) return false;
        SDL_RenderFlush(renderer_);
        SDL_Surface* s = SDL_GetWindowSurface(window_);
        if (!s || s->format->BytesPerPixel != 4 || s->format->Rloss || s->format->Gloss || s->format->Bloss) return false;
        const SDL_PixelFormat* f = s->format;
        const Uint32 sr = Uint32{texel.r} * mod.r / 255, sg = Uint32{texel.g} * mod.g / 255,
                     sb = Uint32{texel.b} * mod.b / 255, sa = Uint32{texel.a} * mod.a / 255;
        SDL_Rect r = dst;
        SDL_Rect bounds{0, 0, s->w, s->h};
        if (!SDL_IntersectRect(&r, &bounds, &r)) return true;
        if (clip_) {
            const SDL_Rect c{clip_->x, clip_->y, clip_->w, clip_->h};
            if (clip_->empty() || !SDL_IntersectRect(&r, &c, &r)) return true;
        }
        if (sa == 0) return true;  // leaves every pixel as it was
        const bool lock = SDL_MUSTLOCK(s);
        if (lock && SDL_LockSurface(s) != 0) return false;
        const Uint32 amask = f->Amask;
        if (sa == 255) {
            const Uint32 v = (sr << f->Rshift) | (sg << f->Gshift) | (sb << f->Bshift) | (amask ? 0xffu << f->Ashift : 0);
            for (int y = r.y; y < r.y + r.h; ++y) {
                Uint32* p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + r.x;
                std::fill(p, p + r.w, v);
            }
        } else {
            // src premultiplied, then src + (255 - a) x dst / 255, each channel:
            // one table for each byte of the pixel (an unused byte is written 0).
            const Uint32 pr = sr * sa / 255, pg = sg * sa / 255, pb = sb * sa / 255;
            Uint8 table[4][256];
            for (int k = 0; k < 4; ++k) {
                const Uint32 lane = 0xffu << (8 * k);
                const bool used = (f->Rmask | f->Gmask | f->Bmask | amask) & lane;
                const Uint32 pre = f->Rmask == lane ? pr : f->Gmask == lane ? pg : f->Bmask == lane ? pb : sa;
                for (Uint32 d = 0; d < 256; ++d)
                    table[k][d] = static_cast<Uint8>(used ? pre + (255 - sa) * d / 255 : 0);
            }
            for (int y = r.y; y < r.y + r.h; ++y) {
                Uint32* p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + r.x;
                // What lies under a veil is mostly runs of one colour: each run is worked out once.
                Uint32 avant = ~p[0], apres = 0;
                for (int x = 0; x < r.w; ++x) {
                    const Uint32 d = p[x];
                    if (d != avant) {
                        avant = d;
                        apres = Uint32{table[0][d & 0xff]} | Uint32{table[1][d >> 8 & 0xff]} << 8 |
                                Uint32{table[2][d >> 16 & 0xff]} << 16 | Uint32{table[3][d >> 24]} << 24;
                    }
                    p[x] = apres;
                }
            }
        }
        if (lock) SDL_UnlockSurface(s);
        return true;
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
        // A copy with no opacity changes nothing.
        if (c.a == 0) return true;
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
        const bool modulated = !(c == Rgba8{255, 255, 255, 255});
        if (software_ && (modulated || dst.w != src.w || dst.h != src.h)) {
            if (const RegionInfo* info = region(id, *tex, src)) {
                // One colour throughout: every pixel of any stretch of it is that colour.
                if (info->uniform && (modulated || info->colour.a == 255 || info->colour.a == 0) &&
                    fillUniform(info->colour, c, dst))
                    return true;
                // Opaque and drawn opaque: the (modulated) copy covers what it is drawn over.
                if (info->opaque && c.a == 255 && flip == SDL_FLIP_NONE) {
                    const std::uint32_t tint = 0xff000000u | Uint32{c.r} << 16 | Uint32{c.g} << 8 | c.b;
                    if (const ScaledCopy* baked = scaledCopy(id, *tex, src, dst.w, dst.h, tint)) {
                        SDL_RenderCopy(renderer_, baked->tex, nullptr, &dst);
                        return true;
                    }
                }
            }
        }
        if (flip == SDL_FLIP_NONE && (dst.w != src.w || dst.h != src.h)) {
            if (const ScaledCopy* scaled = scaledCopy(id, *tex, src, dst.w, dst.h)) {
                if (!scaled->tex) return true;  // clear throughout: blending it changes nothing
                const SDL_Rect at{dst.x + scaled->kept.x, dst.y + scaled->kept.y, scaled->kept.w, scaled->kept.h};
                if (modulated && blendTinted(*scaled, c, at)) return true;
                SDL_SetTextureColorMod(scaled->tex, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(scaled->tex, c.a);
                SDL_RenderCopy(renderer_, scaled->tex, nullptr, &at);
                return true;
            }
        }
        // An opaque part drawn 1:1 and untinted covers what it is drawn over: copied unblended.
        if (software_ && !modulated && flip == SDL_FLIP_NONE && dst.w == src.w && dst.h == src.h)
            if (const RegionInfo* info = region(id, *tex, src); info && info->opaque) {
                SDL_SetTextureBlendMode(tex->tex, SDL_BLENDMODE_NONE);
                SDL_RenderCopy(renderer_, tex->tex, &src, &dst);
                SDL_SetTextureBlendMode(tex->tex, SDL_BLENDMODE_BLEND);
                return true;
            }
        // Drawn 1:1, the part's clear rows and columns are left out: blending a
        // clear pixel leaves the frame as it was (a label's text is a fraction of its box).
        if (software_ && flip == SDL_FLIP_NONE && dst.w == src.w && dst.h == src.h)
            if (const RegionInfo* info = region(id, *tex, src)) {
                if (info->w == 0) return true;
                src = {src.x + info->x, src.y + info->y, info->w, info->h};
                dst = {dst.x + info->x, dst.y + info->y, info->w, info->h};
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
        const int largeur = std::max(o.width, o.minWidth), hauteur = std::max(o.height, o.minHeight);
        window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, largeur, hauteur,
                                   flags);
        if (window_ && (o.minWidth > 0 || o.minHeight > 0))
            SDL_SetWindowMinimumSize(window_, std::max(o.minWidth, 1), std::max(o.minHeight, 1));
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
    std::unordered_map<RegionKey, RegionInfo, RegionKeyHash> regions_;
    std::optional<RectI> clip_;
    std::list<ScaledKey> ages_;
    std::size_t scaledBytes_ = 0;
    SDL_Texture* layer_ = nullptr;  // the kept layer (keepLayer)
    int layerW_ = 0, layerH_ = 0;
    Uint32 layerFormat_ = 0;
    bool layerKept_ = false;
    std::uint64_t layerNumber_ = 0;  // of the last layer kept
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
