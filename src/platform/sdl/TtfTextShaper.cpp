// Text through SDL2_ttf, which shapes runs with HarfBuzz.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "platform/FontLibrary.h"
#include "platform/Log.h"
#include "platform/TextShaper.h"
#include "platform/sdl/SurfacePixels.h"

namespace platform {
namespace {

class TtfTextShaper final : public TextShaper {
public:
    TtfTextShaper() {
        // TTF_Init counts its callers: each shaper starts and stops it once.
        if (TTF_Init() != 0)
            logLine(LogLevel::Error, std::string("text: font engine failed to start: ") + TTF_GetError());
        else
            started_ = true;
    }
    ~TtfTextShaper() override {
        closeAll();
        if (started_) TTF_Quit();
    }

    float measure(const FontRequest& f, std::string_view utf8) override {
        if (utf8.empty()) return 0;
        TTF_Font* font = open(f, 0);
        if (!font) return 0;
        int w = 0, h = 0;
        std::string s(utf8);
        if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
        return static_cast<float>(w);
    }

    FontLineMetrics metrics(const FontRequest& f) override {
        TTF_Font* font = open(f, 0);
        if (!font) return {f.pixelSize * 0.9f, f.pixelSize * 0.3f, f.pixelSize * 1.2f};
        return {static_cast<float>(TTF_FontAscent(font)), static_cast<float>(-TTF_FontDescent(font)),
                static_cast<float>(TTF_FontLineSkip(font))};
    }

    bool hasGlyph(const std::string& family, char32_t cp) override {
        FontRequest f;
        f.family = family;
        f.pixelSize = 16;
        TTF_Font* font = open(f, 0);
        return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp)) != 0;
    }

    PixelImage render(const FontRequest& f, std::string_view utf8, int outlinePx) override {
        TTF_Font* font = open(f, outlinePx);
        if (!font || utf8.empty()) return {};
        std::string s(utf8);
        auto out = takeSurfacePixels(TTF_RenderUTF8_Blended(font, s.c_str(), SDL_Color{255, 255, 255, 255}));
        return out ? std::move(*out) : PixelImage();
    }

private:
    using Key = std::tuple<std::string, int, int, int>;  // file, size, outline, synthetic style

    TTF_Font* open(const FontRequest& f, int outlinePx) {
        if (!started_) return nullptr;
        const FontFiles& files = FontLibrary::instance().files(f.family);
        std::string path = FontLibrary::instance().fileFor(f.family, f.bold, f.italic);
        if (path.empty()) {
            if (!warnedMissing_) logLine(LogLevel::Error, "text: no font file for \"" + f.family + "\"");
            warnedMissing_ = true;
            return nullptr;
        }
        // Styles with no file of their own are made by the renderer.
        int style = TTF_STYLE_NORMAL;
        if (f.bold && (f.italic ? files.boldItalic.empty() : files.bold.empty())) style |= TTF_STYLE_BOLD;
        if (f.italic && files.italic.empty() && files.boldItalic.empty()) style |= TTF_STYLE_ITALIC;
        int size = std::clamp(f.pixelSize, 1, 512);
        Key key{path, size, outlinePx, style};
        auto it = fonts_.find(key);
        if (it != fonts_.end()) return it->second;
        if (fonts_.size() > 96) closeAll();
        TTF_Font* font = TTF_OpenFont(path.c_str(), size);
        if (!font) {
            logLine(LogLevel::Error, "text: cannot open " + path + ": " + TTF_GetError());
            fonts_[key] = nullptr;
            return nullptr;
        }
        TTF_SetFontStyle(font, style);
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        if (outlinePx > 0) TTF_SetFontOutline(font, outlinePx);
        fonts_[key] = font;
        return font;
    }

    void closeAll() {
        for (auto& [k, font] : fonts_)
            if (font) TTF_CloseFont(font);
        fonts_.clear();
    }

    bool started_ = false;
    bool warnedMissing_ = false;
    std::map<Key, TTF_Font*> fonts_;
};

}  // namespace

std::unique_ptr<TextShaper> createTtfTextShaper() { return std::make_unique<TtfTextShaper>(); }

}  // namespace platform
