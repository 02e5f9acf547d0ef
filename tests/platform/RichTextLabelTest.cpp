#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/NullRenderBackend.h"
#include "platform/UiRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"

using namespace platform;
using namespace platform::ui;

namespace {

// Fixed metrics (see FixedTextShaper): at size 10 a letter is 5 px, a line 12 px.
class RichTextLabelTest : public testing_support::EngineFixture {
protected:
    RichTextLabelTest() : backend(768, 1024), renderer(backend) {
        RichTextLabel::setShaper(nullptr);
        UiSystem::of(engine()).setScreenSize(768, 1024);
        GameObject* c = engine().createObject("Canvas");
        c->addComponent<Canvas>();
        c->addComponent<CanvasScaler>();
        GameObject* o = engine().createObject("Label", c);
        RectTransform::of(*o).setSizeDelta({100, 60});
        label = o->addComponent<RichTextLabel>();
        label->setFontSize(10);
    }
    void frame() {
        engine().step(1.0 / 60.0);
        renderer.draw(UiSystem::of(engine()));
    }
    NullRenderBackend backend;
    UiRenderer renderer;
    RichTextLabel* label = nullptr;
};

}  // namespace

TEST_F(RichTextLabelTest, TextureIsRebuiltOnlyWhenTextOrStyleChanges) {
    label->setText("hello <b>world</b>");
    frame();
    EXPECT_EQ(label->rebuilds(), 1);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(label->rebuilds(), 1);
    EXPECT_EQ(backend.textureUploads(), 1);
    label->setAlpha(0.5f);  // a fade is drawn, not rebuilt
    frame();
    EXPECT_EQ(label->rebuilds(), 1);
    EXPECT_EQ(backend.draws().back().vertices[0].color.a, 128);
    label->setText("hello <b>world</b>");  // the same text
    frame();
    EXPECT_EQ(label->rebuilds(), 1);
    label->setColor({1, 0, 0, 0.5f});
    frame();
    EXPECT_EQ(label->rebuilds(), 2);
    label->setFontSize(12);
    frame();
    EXPECT_EQ(label->rebuilds(), 3);
    RectTransform::of(label->gameObject()).setSizeDelta({40, 60});
    frame();
    EXPECT_EQ(label->rebuilds(), 4);
    label->setRichText(false);  // the tags now show: a new picture
    frame();
    EXPECT_EQ(label->rebuilds(), 5);
    EXPECT_EQ(label->layout().plainText, "hello <b>world</b>");
    label->setText("");
    frame();
    EXPECT_TRUE(backend.draws().empty());
}

TEST_F(RichTextLabelTest, HeightPagesLinksAndGlyphs) {
    RectTransform::of(label->gameObject()).setSizeDelta({60, 60});
    label->setText("aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll");
    EXPECT_FLOAT_EQ(label->preferredHeight(), 6 * 12);  // two words a line at 60 wide
    label->setPaged(true);
    EXPECT_EQ(label->pageCount(), 2);  // five lines fit in 60
    label->setPageToDisplay(2);
    EXPECT_EQ(label->layout().pageShown, 2);

    label->setPaged(false);
    RectTransform::of(label->gameObject()).setSizeDelta({100, 60});
    label->setText("go <link=\"shop\">shop</link>");
    ASSERT_EQ(label->linkCount(), 1u);
    EXPECT_EQ(label->link(0)->id, "shop");
    EXPECT_EQ(label->link(0)->text, "shop");
    EXPECT_EQ(label->link(1), nullptr);
    // The label's rect spans x 334..434 and y 482..542 on screen (y up); its
    // first line is the top 12 units. "go " is 12.5 wide.
    EXPECT_EQ(label->linkAtScreenPoint({334 + 15, 542 - 6}), 0);
    EXPECT_EQ(label->linkAtScreenPoint({334 + 5, 542 - 6}), -1);
    EXPECT_EQ(label->linkAtScreenPoint({334 + 15, 542 - 30}), -1);
    EXPECT_TRUE(label->hasCharacters("<b>Déjà vu</b>"));
    EXPECT_FALSE(label->hasCharacters("漢字"));
}

TEST_F(RichTextLabelTest, TheQuadCoversTheRenderedTextAtTheRectsTopLeft) {
    label->setText("ab");
    frame();
    ASSERT_EQ(backend.draws().size(), 1u);
    const auto& d = backend.draws()[0];
    const PixelImage* tex = backend.texture(d.texture);
    ASSERT_TRUE(tex);
    float minX = 1e9f, minY = 1e9f;
    for (auto& v : d.vertices) {
        minX = std::min(minX, v.x);
        minY = std::min(minY, v.y);
    }
    // The texture has a margin round the text; the text starts at the rect's corner.
    int opaqueLeft = tex->width();
    for (int x = 0; x < tex->width() && opaqueLeft == tex->width(); ++x)
        for (int y = 0; y < tex->height(); ++y)
            if (tex->at(x, y).a) {
                opaqueLeft = x;
                break;
            }
    EXPECT_NEAR(minX + opaqueLeft, 334 + 1, 1.01);  // fixed glyphs start 1 px in
    EXPECT_LT(minY, 482 - 0.0f + 1);
}

// The rect is 100 x 60: at size s a letter is s/2 wide, a blank s/4, a line 1.2 s.
TEST_F(RichTextLabelTest, AutoSizePicksTheLargestSizeThatFitsShrinkingBeforeWrapping) {
    const std::string longWord(30, 'w');
    struct Case {
        std::string text;
        bool wrap;
        float min, max;
        float size;
        std::size_t lines;
        bool broken;
    };
    const std::vector<Case> cases{
        {"OK", false, 10, 40, 40, 1, false},            // fits at the maximum
        {"abcdefghij", false, 10, 40, 20, 1, false},    // 5 s <= 100
        {"abcde abcde", false, 10, 40, 19, 1, false},   // one line at 19 before two at 25
        {"abcde abcde", true, 10, 40, 25, 2, false},    // a wrapping label takes the two lines
        {"abcde abcde", false, 20, 40, 25, 2, false},   // no one-line size in the range: wraps at the blank
        {"ab abcdefghijklmn", true, 10, 40, 14, 2, false},  // the long word sets the size, never cut
        {longWord, false, 10, 40, 10, 2, true},         // too long at the minimum: cut between letters
    };
    label->setAutoSize(true);
    for (const Case& c : cases) {
        label->setText(c.text);
        label->setWordWrap(c.wrap);
        label->setFontSizeRange(c.min, c.max);
        const RichTextLayout& l = label->layout();
        EXPECT_FLOAT_EQ(label->shownFontSize(), c.size) << c.text << " " << c.wrap;
        EXPECT_EQ(l.lines.size(), c.lines) << c.text << " " << c.wrap;
        EXPECT_EQ(l.wordBroken, c.broken) << c.text;
        for (const auto& line : l.lines) EXPECT_LE(line.width, 100.5f) << c.text;
        if (!c.broken) {
            EXPECT_LE(l.renderedHeight, 60.5f) << c.text;
        }
        EXPECT_FLOAT_EQ(label->fontSize(), 10) << "the set size is kept";
    }
}

TEST_F(RichTextLabelTest, AutoSizeFollowsTheRectAndIsNotRedoneEachFrame) {
    label->setAutoSize(true);
    label->setWordWrap(false);
    label->setFontSizeRange(8, 40);
    label->setText("abcdefghij");
    frame();
    EXPECT_FLOAT_EQ(label->shownFontSize(), 20);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(label->rebuilds(), 1);
    RectTransform::of(label->gameObject()).setSizeDelta({60, 60});
    frame();
    EXPECT_FLOAT_EQ(label->shownFontSize(), 12);
    EXPECT_EQ(label->rebuilds(), 2);
    // Paged text keeps its set size.
    label->setPaged(true);
    EXPECT_FLOAT_EQ(label->shownFontSize(), 10);
    label->setPaged(false);
    label->setAutoSize(false);
    EXPECT_FLOAT_EQ(label->shownFontSize(), 10);
}

namespace {

// A label that names a sheet draws its sprites from it, one that names none
// (or a sheet nobody registered) from the default one.
TEST_F(RichTextLabelTest, ALabelDrawsItsSpritesFromTheSheetItNames) {
    static const PixelImage petit(8, 8, {255, 0, 0, 255});
    static const PixelImage large(40, 8, {0, 255, 0, 255});  // five times as wide as tall
    RichTextLabel::setSpriteSheet([](int) { return &petit; });
    RichTextLabel::setSpriteSheet("Grande", [](int i) { return i == 0 ? &large : &petit; });
    label->setWordWrap(false);
    label->setText("<sprite=0>");
    struct Cas {
        const char* feuille;
        bool large;
    };
    for (const Cas& c : {Cas{"", false}, Cas{"Grande", true}, Cas{"Inconnue", false}}) {
        SCOPED_TRACE(c.feuille);
        label->setSpriteAsset(c.feuille);
        frame();
        if (c.large)
            EXPECT_GT(label->preferredWidth(), 20);
        else
            EXPECT_LT(label->preferredWidth(), 20);
    }
    RichTextLabel::setSpriteSheet("Grande", {});
    RichTextLabel::setSpriteSheet({});
}

}  // namespace

namespace {
std::string shownText(const RichTextLayout& l) {
    std::string out;
    for (const auto& it : l.items) out += it.text;
    return out;
}
bool endsWithMark(const std::string& s) {
    const auto ends = [&](const std::string& m) { return s.size() >= m.size() && s.compare(s.size() - m.size(), m.size(), m) == 0; };
    return ends("\u2026") || ends("...");
}
}  // namespace

TEST_F(RichTextLabelTest, WithAnEllipsisWhatStillOverflowsItsRectIsCut) {
    std::string many;
    for (int i = 0; i < 200; ++i) many += "word ";
    struct Case {
        std::string text;
        bool wrap, autoSize;
        bool cut;
        std::size_t maxLines;
    };
    const std::vector<Case> cases{
        {"OK", false, false, false, 1},
        {std::string(30, 'a'), false, false, true, 1},                  // one line, cut at its width
        {std::string(24, 'a'), false, true, false, 1},                  // automatic sizing fits it first
        {std::string(60, 'a'), false, true, true, 1},                   // at the minimum still too long: one line, cut
        {many, true, false, true, 5},                                   // cut on the last line that fits
        {"<size=300>" + many + "</size>", true, false, true, 5},        // a huge size changes nothing
        {"<b>" + many + "</b><br><br>", true, false, true, 5},
    };
    label->setEllipsis(true);
    label->setFontSizeRange(8, 10);
    for (const Case& c : cases) {
        label->setText(c.text);
        label->setWordWrap(c.wrap);
        label->setAutoSize(c.autoSize);
        const RichTextLayout& l = label->layout();
        const std::string shown = shownText(l);
        EXPECT_EQ(endsWithMark(shown), c.cut) << c.text.substr(0, 40) << " -> " << shown;
        EXPECT_LE(l.lines.size(), c.maxLines) << c.text.substr(0, 40);
        EXPECT_LE(l.renderedWidth, 100.5f) << c.text.substr(0, 40);
        EXPECT_LE(l.renderedHeight, 60.5f) << c.text.substr(0, 40);
        if (c.cut) {
            EXPECT_GT(shown.size(), 10u) << "as much as fits is kept: " << shown;
        }
    }
}

TEST_F(RichTextLabelTest, ASizeTagEnlargesUpToTwiceTheLabelsSizeAndNeverBeyondItsBox) {
    label->setWordWrap(false);
    struct Case {
        const char* text;
        int pixels;
    };
    const Case cases[] = {{"<size=150%>x</size>", 15}, {"<size=300>x</size>", 20}, {"<size=5>x</size>", 5}};
    for (const Case& c : cases) {
        label->setText(c.text);
        ASSERT_FALSE(label->layout().items.empty());
        EXPECT_EQ(label->layout().items.front().font.pixelSize, c.pixels) << c.text;
    }
    label->setFontSize(40);  // the box, 60 high, caps before twice the size
    label->setText("<size=300>x</size>");
    EXPECT_EQ(label->layout().items.front().font.pixelSize, 60);
}
