#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/PixelImage.h"

namespace platform {

// One face at one pixel size: the family is a game font name ("BubCyrilic SDF").
struct FontRequest {
    std::string family;
    int pixelSize = 16;
    bool bold = false;
    bool italic = false;
    friend bool operator==(const FontRequest&, const FontRequest&) = default;
};

struct FontLineMetrics {
    float ascent = 0;      // baseline to the top of the tallest glyph
    float descent = 0;     // baseline to the bottom, positive
    float lineHeight = 0;  // baseline to baseline
};

// Measures and draws text for the rich-text layout: SDL2_ttf (shaped with
// HarfBuzz, characters the face lacks drawn with fallback faces) in the
// player, fixed metrics in headless tests.
class TextShaper {
public:
    virtual ~TextShaper() = default;
    // Advance width in pixels of a run of UTF-8 text, shaped as one piece.
    virtual float measure(const FontRequest& font, std::string_view utf8) = 0;
    virtual FontLineMetrics metrics(const FontRequest& font) = 0;
    // Whether the family's font file has a glyph for the code point.
    virtual bool hasGlyph(const std::string& family, char32_t codePoint) = 0;
    // The run in white with coverage in alpha, its top-left at the line's top
    // (ascent above the baseline); outlinePx > 0 draws the glyphs thickened by
    // that many pixels on every side, the image growing by as much.
    virtual PixelImage render(const FontRequest& font, std::string_view utf8, int outlinePx = 0) = 0;
    // The run's colour glyphs (emoji) in their own colours, placed as render()
    // places the run, which leaves them out; empty when the run has none.
    virtual PixelImage renderColour(const FontRequest&, std::string_view) { return {}; }
};

// Deterministic metrics and box glyphs: advance size/2 a code point (a quarter
// for a space), ascent 0.9, descent 0.3 and line height 1.2 of the size.
// Latin, Greek, Cyrillic and general punctuation have glyphs; nothing else.
class FixedTextShaper final : public TextShaper {
public:
    float measure(const FontRequest& font, std::string_view utf8) override;
    FontLineMetrics metrics(const FontRequest& font) override;
    bool hasGlyph(const std::string& family, char32_t codePoint) override;
    PixelImage render(const FontRequest& font, std::string_view utf8, int outlinePx = 0) override;
    int renders() const { return renders_; }

private:
    int renders_ = 0;
};

// Every code point of text (tags and all, as written) has a glyph in the family;
// line breaks and other control characters need none.
bool fontHasAllGlyphs(TextShaper& shaper, const std::string& family, std::string_view text);

// The SDL2_ttf shaper over the fonts of FontLibrary.
std::unique_ptr<TextShaper> createTtfTextShaper();

}  // namespace platform
