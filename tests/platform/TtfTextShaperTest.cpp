/*
 * Checks the path from a font name to drawn pixels, using the fonts installed on the machine. A
 * family name is resolved to a file, a shaper made by createTtfTextShaper measures and renders
 * with it, and the rich text functions lay out and draw through that same shaper. Text comes in
 * two passes: render gives the tinted glyphs and renderColour the emoji, and renderRichText shows
 * both in one image. As the installed fonts vary, most checks compare sizes or count pixels
 * against loose bounds instead of exact images.
 */
#include <gtest/gtest.h>

#include "platform/FontFinder.h"
#include "platform/FontLibrary.h"
#include "platform/RichTextLayout.h"

using namespace platform;

TEST(TtfTextShaper, GameFontNamesMapOntoInstalledFonts) {
    auto& lib = FontLibrary::instance();
    // Even a family the library does not know must give a file, in the plain and the bold italic
    // style, so text can still be drawn.
    for (const char* family : {"BubCyrilic SDF", "Title SDF", "LiberationSans SDF", "Unknown SDF"}) {
        EXPECT_FALSE(lib.fileFor(family, false, false).empty()) << family;
        EXPECT_FALSE(lib.fileFor(family, true, true).empty()) << family;
    }
    auto shaper = createTtfTextShaper();
    FontRequest f{"BubCyrilic SDF", 32, false, false};
    EXPECT_TRUE(fontHasAllGlyphs(*shaper, f.family, "<b>Привет, ça va?</b>"));
    EXPECT_FALSE(fontHasAllGlyphs(*shaper, f.family, "日本語"));
    float w = shaper->measure(f, "Hello");
    EXPECT_GT(w, 40);
    // Twice the font size should give about twice the width; 1.8 leaves room for glyph widths that
    // do not scale exactly.
    EXPECT_GT(shaper->measure(FontRequest{"BubCyrilic SDF", 64, false, false}, "Hello"), w * 1.8f);
    FontLineMetrics m = shaper->metrics(f);
    EXPECT_GT(m.ascent, 20);
    EXPECT_GT(m.lineHeight, m.ascent);
    PixelImage face = shaper->render(f, "Hello", 0);
    PixelImage outlined = shaper->render(f, "Hello", 3);
    ASSERT_FALSE(face.empty());
    EXPECT_GT(face.countOpaque({0, 0, face.width(), face.height()}, 128), 100);
    // An outline of 3 adds 3 pixels on the left and 3 on the right, hence 6.
    EXPECT_EQ(outlined.width(), face.width() + 6);
    EXPECT_TRUE(shaper->render(f, "", 0).empty());
}

TEST(TtfTextShaper, MaterialsDrawOutlinesAroundTheFace) {
    auto shaper = createTtfTextShaper();
    RichTextLayoutParams p;
    p.width = 400;
    p.height = 60;
    p.fontSize = 40;
    p.color = {255, 255, 255, 255};
    p.material = "BubCyrilic_CompteursContourRose_Rouge";
    auto layout = layoutRichText(parseRichText("OHO"), p, *shaper);
    RenderedText r = renderRichText(layout, p, *shaper);
    TextMaterial m = textMaterialNamed(p.material);
    ASSERT_GT(m.outline, 0);
    bool sawFace = false, sawOutline = false;
    for (int y = 0; y < r.image.height(); ++y)
        for (int x = 0; x < r.image.width(); ++x) {
            // The comparisons are exact: an edge pixel mixed from face and outline matches
            // neither, so each flag needs a pixel of the pure colour.
            Rgba8 c = r.image.at(x, y);
            if (c.a < 250) continue;
            sawFace |= c == Rgba8{255, 255, 255, 255};
            sawOutline |= c == m.outlineColor;
        }
    EXPECT_TRUE(sawFace);
    EXPECT_TRUE(sawOutline);
    EXPECT_EQ(textMaterialNamed("").outline, 0);
    EXPECT_TRUE(textMaterialNamed("BubCyrilic_OutlineShadow").shadow);
}

namespace {

// Counts pixels more than half opaque whose channels differ. A grey {200, 200, 200, 255} adds 0
// and {200, 180, 0, 255} adds 1, so white or grey text never counts, smoothed edges included.
int colourPixels(const PixelImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            Rgba8 c = img.at(x, y);
            n += c.a > 128 && (c.r != c.g || c.g != c.b);
        }
    return n;
}

int opaquePixels(const PixelImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += img.at(x, y).a > 128;
    return n;
}

}  // namespace

// Unlike FontLibrary, which gives a file even for an unknown family, this lookup answers with an
// empty string when nothing matches.
TEST(TtfTextShaper, FacesAreFoundByNameAndNoOtherFaceStandsInForAMissingOne) {
    EXPECT_NE(fontfinder::fileForName("DejaVu Sans:bold").find("DejaVuSans-Bold"), std::string::npos);
    EXPECT_EQ(fontfinder::fileForName("No Such Face Anywhere"), "");
    EXPECT_FALSE(fontfinder::fileCovering(U'\U0001F600').empty()) << "an emoji face";
    EXPECT_EQ(fontfinder::fileCovering(U'\U0010FFFD'), "") << "no face has it";
}

TEST(TtfTextShaper, CharactersTheFaceLacksDrawWithAFallbackFace) {
    auto shaper = createTtfTextShaper();
    FontRequest f{"BubCyrilic SDF", 32, false, false};
    // Devanagari is not in the game font: a fallback face draws it, unlike a
    // code point that no face has, which draws the missing-glyph box.
    ASSERT_FALSE(fontHasAllGlyphs(*shaper, f.family, "नमस्ते"));
    PixelImage word = shaper->render(f, "नमस्ते", 0);
    PixelImage box = shaper->render(f, "\U0010FFFD", 0);
    ASSERT_FALSE(word.empty());
    EXPECT_GT(word.width(), box.width() * 2);
    EXPECT_FLOAT_EQ(shaper->measure(f, "Zoé नमस्ते"),
                    shaper->measure(f, "Zoé ") + shaper->measure(f, "नमस्ते"));
}

TEST(TtfTextShaper, EmojiDrawInColourAtTheTextSize) {
    auto shaper = createTtfTextShaper();
    FontRequest f{"BubCyrilic SDF", 32, false, false};
    float w = shaper->measure(f, "😀");
    // Between half and twice the font size of 32, so an emoji is neither left at its bitmap's own
    // size nor shrunk away.
    EXPECT_GT(w, 16);
    EXPECT_LT(w, 64);
    EXPECT_GT(colourPixels(shaper->renderColour(f, "Léa 😀")), 100);
    EXPECT_TRUE(shaper->renderColour(f, "Léa").empty());
    // The tinted pass leaves the emoji out, so a text colour never dyes it.
    EXPECT_EQ(colourPixels(shaper->render(f, "Léa 😀", 0)), 0);
    // A family the engine cannot draw joined shows its members in colour,
    // never a dyed box.
    const char* famille = "Zoé \U0001F469\u200D\U0001F469\u200D\U0001F467";
    EXPECT_GT(colourPixels(shaper->renderColour(f, famille)), 300);
    // Only "Zoé" should leave ink in the tinted pass. Boxes drawn for the family would add to it
    // and bring it up to the "Zoé WW" it is compared with.
    EXPECT_LT(opaquePixels(shaper->render(f, famille, 0)), opaquePixels(shaper->render(f, "Zoé WW", 0)));
    RichTextLayoutParams p;
    p.width = 400;
    p.height = 60;
    p.fontSize = 32;
    p.color = {255, 255, 255, 255};
    auto layout = layoutRichText(parseRichText("Léa 😀"), p, *shaper);
    EXPECT_GT(colourPixels(renderRichText(layout, p, *shaper).image), 100);
}
