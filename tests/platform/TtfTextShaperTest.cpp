#include <gtest/gtest.h>

#include "platform/FontLibrary.h"
#include "platform/RichTextLayout.h"

using namespace platform;

TEST(TtfTextShaper, GameFontNamesMapOntoInstalledFonts) {
    auto& lib = FontLibrary::instance();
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
    EXPECT_GT(shaper->measure(FontRequest{"BubCyrilic SDF", 64, false, false}, "Hello"), w * 1.8f);
    FontLineMetrics m = shaper->metrics(f);
    EXPECT_GT(m.ascent, 20);
    EXPECT_GT(m.lineHeight, m.ascent);
    PixelImage face = shaper->render(f, "Hello", 0);
    PixelImage outlined = shaper->render(f, "Hello", 3);
    ASSERT_FALSE(face.empty());
    EXPECT_GT(face.countOpaque({0, 0, face.width(), face.height()}, 128), 100);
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
