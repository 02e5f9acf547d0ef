/*
 * Shapes text without any font, from the pixel size alone, so results are the same everywhere.
 * measure and render share advance, which keeps the drawn boxes in step with the measured width.
 */
#include <cmath>

#include "platform/TextShaper.h"
#include "platform/ui/Utf8.h"

namespace platform {

namespace {
// At 20 pixels a space takes 5 and any other character 10, so "a b" measures 25.
float advance(const FontRequest& f, char32_t cp) { return cp == U' ' ? f.pixelSize * 0.25f : f.pixelSize * 0.5f; }
}  // namespace

float FixedTextShaper::measure(const FontRequest& font, std::string_view utf8) {
    float w = 0;
    for (char32_t cp : ui::decodeUtf8(utf8)) w += advance(font, cp);
    return w;
}

FontLineMetrics FixedTextShaper::metrics(const FontRequest& font) {
    float s = static_cast<float>(font.pixelSize);
    return {s * 0.9f, s * 0.3f, s * 1.2f};
}

bool FixedTextShaper::hasGlyph(const std::string&, char32_t cp) {
    // Both ranges exclude their upper end; the second includes the euro sign, U+20AC.
    return (cp >= 0x20 && cp < 0x530) || (cp >= 0x2000 && cp < 0x20D0);
}

PixelImage FixedTextShaper::render(const FontRequest& font, std::string_view utf8, int outlinePx) {
    ++renders_;
    FontLineMetrics m = metrics(font);
    int w = static_cast<int>(std::ceil(measure(font, utf8))) + 2 * outlinePx;
    int h = static_cast<int>(std::ceil(m.ascent + m.descent)) + 2 * outlinePx;
    PixelImage img(w, h);
    float x = 0;
    for (char32_t cp : ui::decodeUtf8(utf8)) {
        float a = advance(font, cp);
        if (cp != U' ') {
            int x0 = static_cast<int>(x) + 1;
            // At 20 pixels the box is 8 wide; tiny sizes still get one pixel.
            int glyphW = std::max(1, static_cast<int>(a) - 2);
            int top = static_cast<int>(m.ascent * 0.25f);
            img.fillRect({x0, top, glyphW + 2 * outlinePx, static_cast<int>(m.ascent) - top + 2 * outlinePx},
                         {255, 255, 255, 255});
        }
        x += a;
    }
    return img;
}

bool fontHasAllGlyphs(TextShaper& shaper, const std::string& family, std::string_view text) {
    for (char32_t cp : ui::decodeUtf8(text)) {
        // Control characters draw nothing, so they need no glyph.
        if (cp < 0x20 || cp == 0x7F) continue;
        if (!shaper.hasGlyph(family, cp)) return false;
    }
    return true;
}

}  // namespace platform
