/*
 * Feeds literal strings to the rich text functions and checks what comes back: tag-free plain
 * text, a list of styled runs, and a list of links. A new run begins where the style changes, at a
 * sprite or at a line break, so most checks index the runs in reading order. Malformed input is
 * covered beside good input, since the parser answers it with text or a default style, not an
 * error.
 */
#include <gtest/gtest.h>

#include "platform/RichTextParser.h"

using namespace platform;

namespace {
std::string visible(const RichTextDocument& d) { return d.plainText; }
}  // namespace

TEST(RichTextParser, TagsAreRemovedAndOtherTagsAreNotDrawn) {
    struct Case {
        const char* markup;
        const char* plain;
    };
    // A '<' followed by a space or a digit stays text, and so does the first '<' of "<<b>".
    // Closing p and h1 ends a line, while a cell's closer gives a space that is not left before
    // the row's line break.
    const Case cases[] = {
        {"plain", "plain"},
        {"<b>bold</b> <i>it</i> <u>u</u>", "bold it u"},
        {"a<br>b<br/>c<br />d<br / >e", "a\nb\nc\nd\ne"},
        {"1 234</size> <font=\"BubCyrilic SDF\">EUR", "1 234 EUR"},  // stray closer, unclosed opener
        {"<p>para</p>", "para\n"},
        {"<h1>Title</h1><p>one</p><p>two</p>", "Title\none\ntwo\n"},
        {"<table><tr><td>cell</td><td>next</td></tr></table>end", "cell next\nend"},
        {"<img src='x.png' alt=\"pic\">after<hr>", "after\n"},
        {"<unknown attr=1>kept</unknown>", "kept"},
        {"a < b > c", "a < b > c"},
        {"I <3 you, 2<3>1", "I <3 you, 2<3>1"},
        {"<<b>x</b>", "<x"},
        {"<color=red>r</color><#FFCE00FF>y</color>", "ry"},
        {"<sprite=2> 5", " 5"},
        {"<sprite=x>", ""},
        {"line\r\nnext", "line\nnext"},
        {"<B>caps</B>", "caps"},
    };
    for (const Case& c : cases) EXPECT_EQ(visible(parseRichText(c.markup)), c.plain) << c.markup;
}

TEST(RichTextParser, StylesNestAndCloseInOrder) {
    // The six runs are B, BI, g, r, g and n. Adjacent closers such as "</i></b>" add no empty run.
    auto d = parseRichText("<b>B<i>BI</i></b><color=#00FF0080>g<color=#F00>r</color>g</color>n");
    ASSERT_EQ(d.runs.size(), 6u);
    EXPECT_TRUE(d.runs[0].style.bold);
    EXPECT_FALSE(d.runs[0].style.italic);
    EXPECT_TRUE(d.runs[1].style.bold && d.runs[1].style.italic);
    // The last two hex digits are alpha, 0x80 = 128. In the three-digit form each digit is
    // doubled, so #F00 is FF0000 with alpha 255.
    EXPECT_EQ(*d.runs[2].style.color, (Rgba8{0, 255, 0, 128}));
    EXPECT_EQ(*d.runs[3].style.color, (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(*d.runs[4].style.color, (Rgba8{0, 255, 0, 128}));
    EXPECT_FALSE(d.runs[5].style.color);
    EXPECT_FALSE(d.runs[5].style.bold);
}

TEST(RichTextParser, SizeFontMaterialLineHeightAndAlign) {
    auto d = parseRichText(
        "<size=75%>a</size><size=30>b<size=+2>c</size></size>"
        "<font=\"BubCyrilic SDF\" material=\"BubCyrilic_OutlineShadow\">d<material=\"M2\">e</material>f</font>g"
        "<line-height=120%>h</line-height><align=center>i</align><font font='Title SDF' material='Shadow'>j</font>");
    std::vector<std::string> texts;
    for (auto& r : d.runs) texts.push_back(r.text);
    ASSERT_EQ(d.plainText, "abcdefghij");
    // Finds a run whose whole text is one letter. If two letters were merged into one run, the
    // lookup would throw and fail the test.
    auto run = [&](char c) -> const RichTextRun& {
        for (auto& r : d.runs)
            if (r.text == std::string(1, c)) return r;
        throw std::runtime_error("no run");
    };
    // 75% of 40 is 30.
    EXPECT_FLOAT_EQ(run('a').style.size->resolve(40, 40), 30);
    EXPECT_FLOAT_EQ(run('b').style.size->resolve(40, 40), 30);
    // The +2 counts from the 40 passed to resolve, not from the enclosing size of 30, which would
    // give 32.
    EXPECT_FLOAT_EQ(run('c').style.size->resolve(40, 40), 42);
    EXPECT_EQ(run('d').style.font, "BubCyrilic SDF");
    EXPECT_EQ(run('d').style.material, "BubCyrilic_OutlineShadow");
    EXPECT_EQ(run('e').style.material, "M2");
    EXPECT_EQ(run('f').style.material, "BubCyrilic_OutlineShadow");
    EXPECT_EQ(run('g').style.material, "");  // the font's material closed with it
    EXPECT_EQ(run('g').style.font, "");
    EXPECT_TRUE(run('h').style.lineHeight->percent);
    EXPECT_EQ(*run('i').style.align, TextAlign::Center);
    EXPECT_EQ(run('j').style.font, "Title SDF");
    EXPECT_EQ(run('j').style.material, "Shadow");
}

TEST(RichTextParser, LinksCollectIdAndVisibleText) {
    auto d = parseRichText("See <link=aide>the <b>help</b></link> or <link=\"rules.html\">rules</link>.</link>");
    ASSERT_EQ(d.links.size(), 2u);
    EXPECT_EQ(d.links[0].id, "aide");
    // The link text joins both runs inside it, plain and bold. The stray closer at the end of the
    // markup adds no third link.
    EXPECT_EQ(d.links[0].text, "the help");
    EXPECT_EQ(d.links[1].id, "rules.html");
    EXPECT_EQ(d.links[1].text, "rules");
    EXPECT_EQ(d.runs.back().style.link, -1);
}

TEST(RichTextParser, SpritesAndColoursByName) {
    auto d = parseRichText("5<sprite=5><sprite index=1><sprite=-1>");
    // The negative sprite index yields no run, leaving the "5" and two sprites.
    ASSERT_EQ(d.runs.size(), 3u);
    EXPECT_EQ(d.runs[1].kind, RichTextRun::Kind::Sprite);
    EXPECT_EQ(d.runs[1].sprite, 5);
    EXPECT_EQ(d.runs[2].sprite, 1);
    EXPECT_EQ(*parseTagColor("yellow"), (Rgba8{255, 255, 0, 255}));
    EXPECT_EQ(*parseTagColor("#FFDF00"), (Rgba8{255, 223, 0, 255}));
    EXPECT_FALSE(parseTagColor("#GG0000"));
    EXPECT_FALSE(parseTagColor("#12345"));
    EXPECT_FALSE(parseTagColor("mauve-ish"));
    // An unreadable colour opens a level its closer pairs with.
    auto e = parseRichText("<color=red>a<color=nope>b</color>c</color>d");
    // Here b keeps the enclosing red. If the unreadable opener were dropped instead, the first
    // closer would end red and c would have no colour.
    EXPECT_EQ(*e.runs[1].style.color, (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(*e.runs[2].style.color, (Rgba8{255, 0, 0, 255}));
    EXPECT_FALSE(e.runs[3].style.color);
}


TEST(RichTextParser, PlainTextKeepsTagsAndReadsOnlyLineBreaks) {
    auto d = plainTextDocument("<b>a</b>\r\n\nb");
    EXPECT_EQ(d.plainText, "<b>a</b>\n\nb");
    // "\r\n" counts as one break and the bare "\n" as another, so the runs are text, break, break,
    // text.
    ASSERT_EQ(d.runs.size(), 4u);
    EXPECT_EQ(d.runs[0].text, "<b>a</b>");
    EXPECT_EQ(d.runs[1].kind, RichTextRun::Kind::LineBreak);
    EXPECT_EQ(d.runs[2].kind, RichTextRun::Kind::LineBreak);
    EXPECT_FALSE(d.runs[0].style.bold);
    EXPECT_TRUE(plainTextDocument("").runs.empty());
}
