#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/PixelImage.h"

namespace platform {

// A vertex of the 2D renderer: screen pixels (y down), texture coordinates in
// 0..1, and a colour that multiplies the texture (or is the colour when untextured).
struct Vertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    Rgba8 color{255, 255, 255, 255};
};

// A texture id of a backend; 0 is "no texture" (flat colour).
using TextureId = std::uint32_t;

// What the window (or the offscreen stand-in) reports each frame.
struct WindowEvent {
    enum class Type { Quit, FocusGained, FocusLost, Minimized, Restored, Resized, PointerDown, PointerUp, PointerMove, Key, Text, Scroll };
    Type type = Type::Quit;
    int x = 0, y = 0;           // pointer position, the new size when Resized, the wheel steps when Scroll
    int button = 0;             // 1 left, 2 middle, 3 right
    std::string key;            // "F12", "Escape", ... for Key; the typed UTF-8 for Text
};

// Where the UI is drawn: the SDL renderer (window or offscreen) or the recording
// null backend of the tests. Every call happens on the frame loop's thread.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual std::string name() const = 0;
    // True when frames reach a real window on a display.
    virtual bool hasWindow() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Resizes the output (the offscreen surface or the window).
    virtual void resize(int width, int height) = 0;

    virtual TextureId createTexture(const PixelImage& pixels) = 0;
    virtual void updateTexture(TextureId id, const PixelImage& pixels) = 0;
    virtual void destroyTexture(TextureId id) = 0;
    virtual std::size_t textureCount() const = 0;

    virtual void beginFrame(Rgba8 clear) = 0;
    // Drawing outside the clip rect is discarded; nullopt draws everywhere.
    virtual void setClip(std::optional<RectI> clip) = 0;
    virtual void drawTriangles(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) = 0;
    virtual void endFrame() = 0;
    // The kept layer: the frame as drawn so far, kept so that a later frame
    // whose first draws are the same starts from it instead of drawing them
    // again. Returns the layer's number, 0 where the backend keeps none (then
    // every frame is drawn whole). One layer is kept: a new one replaces it.
    virtual std::uint64_t keepLayer() { return 0; }
    // Starts a frame from that kept layer, in place of beginFrame; false (and
    // nothing done) when it is no longer the one kept.
    virtual bool beginFrameFromLayer(std::uint64_t /*layer*/) { return false; }
    // The last frame drawn, as pixels (for screenshots and pixel tests).
    virtual PixelImage readPixels() = 0;

    // Next pending window event; false when there is none.
    virtual bool pollEvent(WindowEvent& out) = 0;
};

// How the player opens its output.
struct RenderOptions {
    int width = 768;
    int height = 1024;
    std::string title = "Zanfora";
    // The smallest window the player may drag it to (0: any); a smaller
    // requested size opens at this one.
    int minWidth = 0;
    int minHeight = 0;
    // Never open a window, even with a display (tests, CI, screenshots).
    bool forceOffscreen = false;
};

// The SDL renderer: a window when a display exists, otherwise the offscreen
// video driver with the software renderer. Null when SDL cannot start at all.
std::unique_ptr<RenderBackend> createSdlRenderBackend(const RenderOptions& options, std::string* error = nullptr);

// Whether a display server is reachable from this process's environment.
bool displayAvailable();

}  // namespace platform
