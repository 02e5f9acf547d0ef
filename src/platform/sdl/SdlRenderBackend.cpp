// The SDL2 renderer behind RenderBackend: a window on a display, or the
// offscreen video driver with the software renderer when there is none.
#include <SDL.h>

#include <cstdlib>
#include <unordered_map>

#include "platform/Log.h"
#include "platform/RenderBackend.h"

namespace platform {
namespace {

class SdlRenderBackend final : public RenderBackend {
public:
    ~SdlRenderBackend() override {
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
        SDL_UpdateTexture(t, nullptr, pixels.data(), pixels.width() * 4);
        TextureId id = next_++;
        textures_[id] = {t, pixels.width(), pixels.height()};
        return id;
    }
    void updateTexture(TextureId id, const PixelImage& pixels) override {
        auto it = textures_.find(id);
        if (it == textures_.end()) return;
        if (it->second.w != pixels.width() || it->second.h != pixels.height()) {
            SDL_DestroyTexture(it->second.tex);
            textures_.erase(it);
            TextureId fresh = createTexture(pixels);
            if (fresh) {
                textures_[id] = textures_[fresh];
                textures_.erase(fresh);
            }
            return;
        }
        SDL_UpdateTexture(it->second.tex, nullptr, pixels.data(), pixels.width() * 4);
    }
    void destroyTexture(TextureId id) override {
        auto it = textures_.find(id);
        if (it == textures_.end()) return;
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
        SDL_Texture* tex = nullptr;
        if (texture) {
            auto it = textures_.find(texture);
            if (it == textures_.end()) return;
            tex = it->second.tex;
        }
        verts_.resize(vertices.size());
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            const Vertex& v = vertices[i];
            verts_[i].position = {v.x, v.y};
            verts_[i].tex_coord = {v.u, v.v};
            verts_[i].color = {v.color.r, v.color.g, v.color.b, v.color.a};
        }
        SDL_RenderGeometry(renderer_, tex, verts_.data(), static_cast<int>(verts_.size()),
                           indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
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
    };

    static std::string lastError() { return SDL_GetError(); }

    bool start(bool offscreen, const RenderOptions& o, std::string* error) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, offscreen ? "offscreen" : "");
        if (offscreen) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            if (error) *error = lastError();
            return false;
        }
        videoUp_ = true;
        // The environment may already name a headless driver (SDL_VIDEODRIVER=offscreen).
        const char* driver = SDL_GetCurrentVideoDriver();
        std::string d = driver ? driver : "";
        if (d == "offscreen" || d == "dummy") offscreen = true;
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
            default: return false;
        }
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool videoUp_ = false;
    bool offscreen_ = false;
    std::unordered_map<TextureId, Tex> textures_;
    TextureId next_ = 1;
    std::vector<SDL_Vertex> verts_;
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
