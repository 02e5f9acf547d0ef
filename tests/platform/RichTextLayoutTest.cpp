/*
 * Checks rich text from markup to pixels: parseRichText makes a document, layoutRichText breaks it
 * into lines of positioned items using a TextShaper's measurements, and renderRichText draws that
 * layout into an image. Most tests use a shaper with fixed metrics, so the expected positions can
 * be worked out by hand; one uses rounded metrics, where widths do not add up. Extreme sizes and
 * malformed bytes are covered too.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/RichTextLayout.h"
#include "platform/Utf8.h"

using namespace platform;

namespace {

// Lays out one markup string and keeps what went into it. The sprite callback captures this, so a
// copied Laid would still point at the first one's sprite.
struct Laid {
    FixedTextShaper shaper;
    RichTextLayoutParams params;
    RichTextLayout layout;
    PixelImage sprite{10, 10, {255, 255, 0, 255}};
    Laid(const std::string& markup, float width, float size = 10) {
        params.width = width;
        params.fontSize = size;
        params.sprites = [this](int i) { return i >= 0 && i < 6 ? &sprite : nullptr; };
        layout = layoutRichText(parseRichText(markup), params, shaper);
    }
    std::vector<std::string> lines() const {
        // One string per laid-out line, made up front, so a line without items still shows as "",
        // as in "a<br><br>b".
        std::vector<std::string> out(layout.lines.size());
        for (auto& it : layout.items) out[static_cast<std::size_t>(it.line)] += it.kind == LaidOutItem::Kind::Sprite ? "#" : it.text;
        return out;
    }
};

using Lines = std::vector<std::string>;

}  // namespace

// Fixed metrics: 5 px a letter, 2.5 px a blank, 12 px a line at size 10.
TEST(RichTextLayout, WrapsAtBlanksAndCutsWordsLongerThanTheLine) {
    struct Case {
        const char* markup;
        float width;
        Lines lines;
    };
    // "aaaa bbbb" is 20 + 2.5 + 20 = 42.5 px and fits in 50; " cccc" would make it 65. Width 0
    // turns wrapping off, blanks at a break are dropped, and an exact fit counts: six letters in
    // 30.
    const Case cases[] = {
        {"aaaa bbbb cccc", 50, {"aaaa bbbb", "cccc"}},
        {"aaaa bbbb cccc", 0, {"aaaa bbbb cccc"}},
        {"aaaa   bbbb", 22, {"aaaa", "bbbb"}},
        {"aaaaaaaaaa", 20, {"aaaa", "aaaa", "aa"}},
        {"a<br>b\nc", 100, {"a", "b", "c"}},
        {"a<br><br>b", 100, {"a", "", "b"}},
        {"<b>ab</b>cd ef", 20, {"abcd", "ef"}},  // a word across styles stays whole
        {"", 100, {}},
        {"5<sprite=1> x", 20, {"5#", "x"}},
        {"привет мир", 30, {"привет", "мир"}},
    };
    for (const Case& c : cases) {
        Laid l(c.markup, c.width);
        EXPECT_EQ(l.lines(), c.lines) << c.markup;
    }
}

TEST(RichTextLayout, HeightAlignmentAndLineHeight) {
    Laid l("aaaa bbbb cccc", 50);
    EXPECT_FLOAT_EQ(l.layout.renderedHeight, 24);
    EXPECT_FLOAT_EQ(l.layout.lines[1].y, 12);
    // The widest line without the blank it was broken at: eight letters and one blank.
    EXPECT_FLOAT_EQ(l.layout.renderedWidth, 42.5f);

    Laid centred("<align=center>ab</align>", 50);
    // "ab" is 10 wide, so centring leaves (50 - 10) / 2 = 20 on its left.
    EXPECT_FLOAT_EQ(centred.layout.items[0].x, 20);
    Laid right("<align=right>ab</align>", 50);
    EXPECT_FLOAT_EQ(right.layout.items[0].x, 40);

    // Justified: wrapped lines fill the box, the last line stays as it is.
    Laid just("<align=justified>aa bb cc dd ee</align>", 30);
    // Two words take 22.5 and a third would need 35, so five words make lines of 2, 2 and 1.
    ASSERT_EQ(just.layout.lines.size(), 3u);
    float lastRight = 0;
    for (auto& it : just.layout.items)
        if (it.line == 0) lastRight = std::max(lastRight, it.x + it.width);
    EXPECT_FLOAT_EQ(lastRight, 30);
    EXPECT_FLOAT_EQ(just.layout.lines[2].width, 10);

    // The tag is never closed, so it doubles both lines from 12 to 24.
    Laid tall("<line-height=200%>a<br>b", 50);
    EXPECT_FLOAT_EQ(tall.layout.lines[0].height, 24);
    EXPECT_FLOAT_EQ(tall.layout.renderedHeight, 48);
    Laid big("a<size=20>B</size>", 50);
    EXPECT_FLOAT_EQ(big.layout.renderedHeight, 24);
    EXPECT_FLOAT_EQ(big.layout.items[1].width, 10);

    // The canvas scale turns canvas units into pixels.
    FixedTextShaper s;
    RichTextLayoutParams p;
    p.width = 50;
    p.fontSize = 10;
    p.scale = 2;
    // Letters and box both double, so the breaks stay the same and the result is in pixels: two
    // lines of 24.
    auto scaled = layoutRichText(parseRichText("aaaa bbbb cccc"), p, s);
    EXPECT_EQ(scaled.lines.size(), 2u);
    EXPECT_FLOAT_EQ(scaled.renderedHeight, 48);
}

TEST(RichTextLayout, LinkAtPointAndPages) {
    Laid l("go <link=shop>shop now</link> or stay", 60);
    ASSERT_EQ(l.layout.links.size(), 1u);
    EXPECT_EQ(l.layout.links[0].text, "shop now");
    // "go " is 12.5 px wide; the link starts there.
    EXPECT_EQ(l.layout.linkAt(13, 5), 0);
    EXPECT_EQ(l.layout.linkAt(5, 5), -1);
    // The text is 85 px long and wraps to two lines, 24 px in all, so y 30 is below both.
    EXPECT_EQ(l.layout.linkAt(13, 30), -1);

    FixedTextShaper s;
    RichTextLayoutParams p;
    p.width = 100;
    p.height = 25;  // two lines a page
    p.fontSize = 10;
    p.paged = true;
    p.page = 2;
    auto doc = parseRichText("1<br>2<br>3<br><link=x>4</link><br>5");
    auto paged = layoutRichText(doc, p, s);
    EXPECT_EQ(paged.pageCount, 3);
    EXPECT_EQ(paged.pageShown, 2);
    EXPECT_EQ(paged.linkAt(1, 13), 0);  // "4" is the second line of page 2
    // A page past the end shows the last one: five lines at two a page make three pages.
    p.page = 99;
    EXPECT_EQ(layoutRichText(doc, p, s).pageShown, 3);
}

TEST(RichTextLayout, RenderPutsPixelsWhereTheTextIs) {
    FixedTextShaper s;
    RichTextLayoutParams p;
    p.width = 100;
    p.height = 30;
    p.fontSize = 10;
    p.color = {255, 0, 0, 255};
    auto layout = layoutRichText(parseRichText("ab <u>cd</u><br><#00FF00FF>e</color>"), p, s);
    RenderedText r = renderRichText(layout, p, s);
    ASSERT_FALSE(r.image.empty());
    // The image may begin before the text, so text positions are offset by the origin; oy + 20 is
    // the same height in the second line as oy + 8 in the first.
    int ox = static_cast<int>(r.originX), oy = static_cast<int>(r.originY);
    EXPECT_GT(r.image.countOpaque({ox, oy, 10, 12}), 20);
    EXPECT_EQ(r.image.at(ox + 3, oy + 8), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(r.image.at(ox + 3, oy + 20), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(r.image.countOpaque({ox + 60, oy, 40, 30}), 0);
}

TEST(RichTextLayout, SizesFromTheTextAreBounded) {
    // A server text may ask for any size; the glyphs and the baked texture stay bounded.
    FixedTextShaper s;
    RichTextLayoutParams p;
    // No wrapping, so the box does not limit how wide the picture gets.
    p.width = 0;
    p.fontSize = 10;
    for (const char* markup : {"<size=750000>lien</size> x", "<size=1e30>a</size>", "<size=-5>a</size>"}) {
        auto layout = layoutRichText(parseRichText(markup), p, s);
        for (const auto& it : layout.items) {
            EXPECT_GE(it.font.pixelSize, 1) << markup;
            EXPECT_LE(it.font.pixelSize, 512) << markup;
        }
        RenderedText r = renderRichText(layout, p, s);
        EXPECT_LE(r.image.width(), 4096) << markup;
        EXPECT_LE(r.image.height(), 4096) << markup;
    }
}

TEST(TextShaper, GlyphPresenceCountsMarkupToo) {
    FixedTextShaper s;
    EXPECT_TRUE(fontHasAllGlyphs(s, "BubCyrilic SDF", "<b>Привет</b>\n"));
    EXPECT_FALSE(fontHasAllGlyphs(s, "BubCyrilic SDF", "日本"));
    EXPECT_FALSE(fontHasAllGlyphs(s, "BubCyrilic SDF", "ok\xFF"));
}

// Malformed bytes in a text show as U+FFFD, one each, also when a word of
// them is cut across lines; the laid-out text is always well-formed.
TEST(RichTextLayout, MalformedBytesShowAsReplacement) {
    const std::string r = "\xEF\xBF\xBD";
    struct Case {
        std::string markup;
        float width;
        Lines lines;
    };
    // ED A0 80 encodes a surrogate and F4 90 80 80 a value above U+10FFFF, so every byte of them
    // is replaced. With the FF that makes five marks of 5 px, cut 2, 2 and 1 at width 10.
    const Case cases[] = {
        {"a\xC0\xAF" "b", 100, {"a" + r + r + "b"}},
        {"x \xED\xA0\x80", 100, {"x " + r + r + r}},
        {"\xF4\x90\x80\x80\xFF", 10, {r + r, r + r, r}},
        {"ab\xE2\x82", 100, {"ab" + r + r}},
    };
    for (const Case& c : cases) {
        Laid l(c.markup, c.width);
        EXPECT_EQ(l.lines(), c.lines);
        for (const auto& it : l.layout.items) EXPECT_TRUE(utf8::isValid(it.text));
    }
}

namespace {
// A font engine that rounds each measured piece down to whole pixels, as
// SDL2_ttf does: a run measured whole is wider than its pieces summed.
class RoundingShaper final : public TextShaper {
public:
    float measure(const FontRequest&, std::string_view utf8) override {
        // "a b" measured whole is floor(31.2) = 31, but its three pieces give 10 each, 30 in all.
        return std::floor(10.4f * static_cast<float>(utf8.size()));
    }
    FontLineMetrics metrics(const FontRequest& f) override { return base.metrics(f); }
    bool hasGlyph(const std::string& family, char32_t cp) override { return base.hasGlyph(family, cp); }
    PixelImage render(const FontRequest& f, std::string_view utf8, int outlinePx) override {
        return PixelImage(static_cast<int>(measure(f, utf8)) + 2 * outlinePx, 12, {255, 255, 255, 255});
    }
    FixedTextShaper base;
};
}  // namespace

TEST(RichTextLayout, NoItemIsDrawnWiderThanItWasLaidOut) {
    RoundingShaper shaper;
    RichTextLayoutParams p;
    p.width = 300;
    p.fontSize = 10;
    const RichTextLayout l = layoutRichText(parseRichText("a b c d e f g h i j k l m n o p q r s t u v w x y z"), p, shaper);
    ASSERT_GE(l.lines.size(), 2u);
    std::string all;
    for (const auto& it : l.items) {
        // An item joined from pieces but given their summed width would fail here, being drawn a
        // pixel or more wider.
        EXPECT_LE(shaper.measure(it.font, it.text), it.width + 0.5f) << it.text;
        EXPECT_LE(it.x + shaper.measure(it.font, it.text), 300.5f) << it.text;
        // Blanks are skipped because those at a line break are dropped.
        for (char c : it.text)
            if (c != ' ') all += c;
    }
    EXPECT_EQ(all, "abcdefghijklmnopqrstuvwxyz");  // every letter, once
    // Exact metrics still join a line's pieces into one item.
    FixedTextShaper exact;
    EXPECT_EQ(layoutRichText(parseRichText("a b c"), p, exact).items.size(), 1u);
}
