// Text through SDL2_ttf, which shapes runs with HarfBuzz. A run the chosen
// face cannot draw whole is cut into pieces: each character missing from it is
// drawn with a face fontconfig finds for it (colour emoji included), and
// right-to-left pieces are shaped as such and put in drawing order.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "platform/FontFinder.h"
#include "platform/FontLibrary.h"
#include "platform/Log.h"
#include "platform/TextRuns.h"
#include "platform/TextShaper.h"
#include "platform/sdl/SurfacePixels.h"

namespace platform {
namespace {

// A face opened at one size, and how much its glyphs are scaled to sit with
// the others: a face of fixed bitmap sizes (colour emoji) is drawn at its
// size and scaled to the requested one.
struct Face {
    TTF_Font* font = nullptr;
    float scale = 1;
};

struct Piece {
    std::string text;
    Face face;
    std::string file;    // "" for the requested face
    std::string script;  // the script shaping is told, or ""
    bool rtl = false;
    float width = 0;     // drawn advance, scaled
};

// Box-filtered scaling of straight-alpha pixels, colour weighted by alpha.
PixelImage scaled(const PixelImage& src, float s) {
    int w = std::max(1, static_cast<int>(std::lround(src.width() * s)));
    int h = std::max(1, static_cast<int>(std::lround(src.height() * s)));
    PixelImage out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int x0 = static_cast<int>(x / s), x1 = std::max(x0 + 1, static_cast<int>((x + 1) / s));
            int y0 = static_cast<int>(y / s), y1 = std::max(y0 + 1, static_cast<int>((y + 1) / s));
            double r = 0, g = 0, b = 0, a = 0;
            int n = 0;
            for (int yy = y0; yy < y1; ++yy)
                for (int xx = x0; xx < x1; ++xx, ++n) {
                    Rgba8 c = src.at(xx, yy);
                    r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
                }
            if (n == 0 || a <= 0) continue;
            out.set(x, y, {static_cast<std::uint8_t>(r / a), static_cast<std::uint8_t>(g / a),
                           static_cast<std::uint8_t>(b / a), static_cast<std::uint8_t>(a / n)});
        }
    return out;
}

bool hasColour(const PixelImage& img) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            Rgba8 c = img.at(x, y);
            if (c.a > 32 && (c.r != c.g || c.g != c.b)) return true;
        }
    return false;
}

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
        trim();
        float w = 0;
        for (const Piece& p : pieces(f, utf8)) w += p.width;
        return w;
    }

    FontLineMetrics metrics(const FontRequest& f) override {
        trim();
        TTF_Font* font = open(f, 0);
        if (!font) return {f.pixelSize * 0.9f, f.pixelSize * 0.3f, f.pixelSize * 1.2f};
        return {static_cast<float>(TTF_FontAscent(font)), static_cast<float>(-TTF_FontDescent(font)),
                static_cast<float>(TTF_FontLineSkip(font))};
    }

    bool hasGlyph(const std::string& family, char32_t cp) override {
        FontRequest f;
        f.family = family;
        f.pixelSize = 16;
        trim();
        TTF_Font* font = open(f, 0);
        return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp)) != 0;
    }

    PixelImage render(const FontRequest& f, std::string_view utf8, int outlinePx) override {
        return draw(f, utf8, outlinePx, false);
    }

    PixelImage renderColour(const FontRequest& f, std::string_view utf8) override {
        if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) return {};
        return draw(f, utf8, 0, true);
    }

private:
    // file, size, outline, synthetic style, script and direction
    using Key = std::tuple<std::string, int, int, int, std::string>;

    // Colour pieces go to the colour pass only; the others to the tinted one.
    PixelImage draw(const FontRequest& f, std::string_view utf8, int outlinePx, bool colourPass) {
        trim();
        TTF_Font* primary = open(f, outlinePx);
        if (!primary || utf8.empty()) return {};
        std::vector<Piece> ps = pieces(f, utf8);
        if (ps.size() == 1 && ps[0].file.empty() && ps[0].script.empty() && !ps[0].rtl) {
            if (colourPass) return {};
            std::string s(utf8);
            auto out = takeSurfacePixels(TTF_RenderUTF8_Blended(primary, s.c_str(), SDL_Color{255, 255, 255, 255}));
            return out ? std::move(*out) : PixelImage();
        }
        float total = 0;
        for (const Piece& p : ps) total += p.width;
        int ascent = TTF_FontAscent(primary);
        PixelImage out(std::min(static_cast<int>(std::ceil(total)) + 2 * outlinePx, 8192), TTF_FontHeight(primary) + 2 * outlinePx);
        float x = 0;
        bool any = false;
        for (const Piece& p : ps) {
            Face face = outlinePx > 0 ? openFile(p.file.empty() ? primaryFile(f) : p.file, f, outlinePx, p.script, p.rtl)
                                      : p.face;
            if (!face.font) face = {primary, 1};
            auto img = takeSurfacePixels(TTF_RenderUTF8_Blended(face.font, p.text.c_str(), SDL_Color{255, 255, 255, 255}));
            if (img && !img->empty()) {
                PixelImage glyphs = face.scale == 1 ? std::move(*img) : scaled(*img, face.scale);
                if (hasColour(glyphs) == colourPass) {
                    int top = static_cast<int>(std::lround(ascent - TTF_FontAscent(face.font) * face.scale));
                    if (face.scale != 1) top = (out.height() - glyphs.height()) / 2;
                    out.drawImage(glyphs, static_cast<int>(std::lround(x)), top, {255, 255, 255, 255});
                    any = true;
                }
            }
            x += p.width;
        }
        return any || !colourPass ? out : PixelImage();
    }

    // The run's pieces in drawing order, with their advances at no outline.
    std::vector<Piece> pieces(const FontRequest& f, std::string_view utf8) {
        std::vector<Piece> out;
        TTF_Font* primary = open(f, 0);
        if (!primary) return out;
        if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            int w = 0, h = 0;
            std::string s(utf8);
            if (TTF_SizeUTF8(primary, s.c_str(), &w, &h) != 0) w = 0;
            Piece p;
            p.text = std::move(s);
            p.face = {primary, 1};
            p.width = static_cast<float>(w);
            out.push_back(std::move(p));
            return out;
        }
        // Faces by number: 0 is the requested one, the others fallback files.
        std::vector<std::string> files{""};
        auto faceFor = [&](char32_t cp) -> int {
            // Pictographs show in colour from an emoji face, even where the
            // text's face has a plain drawing of them.
            const bool pictograph = cp >= 0x1F000 && cp <= 0x1FAFF;
            if (cp < 0x20 || (!pictograph && TTF_GlyphIsProvided32(primary, static_cast<Uint32>(cp)))) return 0;
            std::string file = fontfinder::fileCovering(cp);
            if (file.empty()) return 0;
            auto it = std::find(files.begin(), files.end(), file);
            if (it != files.end()) return static_cast<int>(it - files.begin());
            files.push_back(file);
            return static_cast<int>(files.size() - 1);
        };
        for (TextRun& r : visualRuns(utf8, faceFor)) {
            Piece p;
            p.file = r.face > 0 && r.face < static_cast<int>(files.size()) ? files[r.face] : "";
            p.script = r.script;
            p.rtl = r.rtl;
            p.face = {primary, 1};
            if (!p.file.empty() || !p.script.empty() || p.rtl) {
                Face face = openFile(p.file.empty() ? primaryFile(f) : p.file, f, 0, p.script, p.rtl);
                if (face.font) p.face = face;
                else p.file.clear(), p.script.clear(), p.rtl = false;
            }
            p.text = std::move(r.text);
            if (!p.file.empty()) p.text = drawableSequence(p.face, p.file, p.text);
            int w = 0, h = 0;
            if (TTF_SizeUTF8(p.face.font, p.text.c_str(), &w, &h) != 0) w = 0;
            p.width = static_cast<float>(w) * p.face.scale;
            out.push_back(std::move(p));
        }
        return out;
    }

    // An emoji sequence joined by zero-width joiners (a family) that the engine
    // draws only as a grey mask shows as its members side by side, in colour,
    // as systems without the joined picture show it.
    std::string drawableSequence(const Face& face, const std::string& file, const std::string& text) {
        static constexpr std::string_view kJoiner = "\xE2\x80\x8D";
        if (face.scale == 1 || text.find(kJoiner) == std::string::npos) return text;
        const std::string key = file + '\n' + text;
        auto it = sequences_.find(key);
        if (it != sequences_.end()) return it->second;
        std::string shown = text;
        auto img = takeSurfacePixels(TTF_RenderUTF8_Blended(face.font, text.c_str(), SDL_Color{255, 255, 255, 255}));
        if (!img || !hasColour(*img))
            for (std::size_t at; (at = shown.find(kJoiner)) != std::string::npos;) shown.erase(at, kJoiner.size());
        sequences_.emplace(key, shown);
        return shown;
    }

    std::string primaryFile(const FontRequest& f) { return FontLibrary::instance().fileFor(f.family, f.bold, f.italic); }

    int styleFor(const FontRequest& f) {
        const FontFiles& files = FontLibrary::instance().files(f.family);
        // Styles with no file of their own are made by the renderer.
        int style = TTF_STYLE_NORMAL;
        if (f.bold && (f.italic ? files.boldItalic.empty() : files.bold.empty())) style |= TTF_STYLE_BOLD;
        if (f.italic && files.italic.empty() && files.boldItalic.empty()) style |= TTF_STYLE_ITALIC;
        return style;
    }

    TTF_Font* open(const FontRequest& f, int outlinePx) {
        if (!started_) return nullptr;
        std::string path = primaryFile(f);
        if (path.empty()) {
            if (!warnedMissing_) logLine(LogLevel::Error, "text: no font file for \"" + f.family + "\"");
            warnedMissing_ = true;
            return nullptr;
        }
        return openFile(path, f, outlinePx, "", false).font;
    }

    // A piece in a named script gets its own opened face, so the plain faces
    // keep the engine's default shaping.
    Face openFile(const std::string& path, const FontRequest& f, int outlinePx, const std::string& script, bool rtl) {
        if (!started_ || path.empty()) return {};
        int style = styleFor(f);
        int size = std::clamp(f.pixelSize, 1, 512);
        Key key{path, size, outlinePx, style, script + (rtl ? "<" : "")};
        auto it = fonts_.find(key);
        if (it != fonts_.end()) return it->second;
        TTF_Font* font = TTF_OpenFont(path.c_str(), size);
        if (!font) {
            logLine(LogLevel::Error, "text: cannot open " + path + ": " + TTF_GetError());
            fonts_[key] = {};
            return {};
        }
        TTF_SetFontStyle(font, style);
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        if (outlinePx > 0) TTF_SetFontOutline(font, outlinePx);
        if (rtl) TTF_SetFontDirection(font, TTF_DIRECTION_RTL);
        if (script.size() == 4) TTF_SetFontScriptName(font, script.c_str());
        Face face{font, 1};
        // A face of bitmap sizes opens at its nearest size, however far: its
        // glyphs are scaled to the size asked for.
        if (fixedSize(path)) face.scale = size * 1.15f / static_cast<float>(std::max(1, TTF_FontHeight(font)));
        fonts_[key] = face;
        return face;
    }

    // Whether the file has bitmap sizes only: two sizes far apart open alike.
    bool fixedSize(const std::string& path) {
        auto it = fixed_.find(path);
        if (it != fixed_.end()) return it->second;
        bool fixed = false;
        TTF_Font* small = TTF_OpenFont(path.c_str(), 10);
        TTF_Font* large = TTF_OpenFont(path.c_str(), 100);
        if (small && large) fixed = TTF_FontHeight(small) == TTF_FontHeight(large);
        if (small) TTF_CloseFont(small);
        if (large) TTF_CloseFont(large);
        fixed_[path] = fixed;
        return fixed;
    }

    // Faces are let go between calls only, never while a call holds them.
    void trim() {
        if (fonts_.size() > 96) closeAll();
    }

    void closeAll() {
        for (auto& [k, face] : fonts_)
            if (face.font) TTF_CloseFont(face.font);
        fonts_.clear();
    }

    bool started_ = false;
    bool warnedMissing_ = false;
    std::map<Key, Face> fonts_;
    std::map<std::string, bool> fixed_;
    std::map<std::string, std::string> sequences_;  // emoji sequence -> what is drawn of it
};

}  // namespace

std::unique_ptr<TextShaper> createTtfTextShaper() { return std::make_unique<TtfTextShaper>(); }

}  // namespace platform
