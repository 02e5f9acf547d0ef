/*
 * Checks the conversion of server HTML into TextMeshPro markup and, separately, the decoding of
 * character references. Most tests are tables of input and expected output, where an input equal
 * to its output marks something the converter must leave alone. The reference test also watches
 * the log, and the last test feeds texts of a megabyte.
 */
#include <gtest/gtest.h>

#include "foundation/HTML2TMP.h"
#include "platform/Log.h"

namespace {
// A double quote under a short name, which keeps the expected strings below readable.
const std::string q = "\"";
struct Case {
    std::string in;
    std::string out;
};
}  // namespace

TEST(HTML2TMP, Links) {
    // A target with a dot is put in quotes while a plain word is not. When there are attributes
    // but no readable href, the content itself becomes the target, as with shop. A link whose
    // content is empty or crosses a line break stays as it was.
    const Case cases[] = {
        {"<a href='aide'>Help</a>", "<link=aide>Help</link>"},
        {"<a href='rules.html'>Rules</a>", "<link=" + q + "rules.html" + q + ">Rules</link>"},
        {"<a class='c'>shop</a>", "<link=shop>shop</link>"},
        {"<A HREF=\"x\">y</A>", "<link=x>y</link>"},
        {"<a href=aide>Help</a>", "<link=Help>Help</link>"},  // an unquoted value is not read
        {"<a>x</a>", "<a>x</a>"},                            // no attributes
        {"<a href='p'></a>", "<a href='p'></a>"},            // no content
        {"<a href='1'>x</a> and <a href='2'>y</a>", "<link=1>x</link> and <link=2>y</link>"},
        {"<a href='1'>x\ny</a>", "<a href='1'>x\ny</a>"},  // content across a line break
        {"<a\nhref='1'>x</a>", "<link=1>x</link>"},        // attributes may span lines
    };
    for (const auto& c : cases) EXPECT_EQ(HTML2TMP::FromHtmlToTMPMarkup(c.in), c.out) << c.in;
    // With a colour given, the content is also coloured and underlined, and both tags sit inside
    // the link.
    EXPECT_EQ(HTML2TMP::FromHtmlToTMPMarkup("<a href='aide'>Help</a>", "#0000FC"),
              "<link=aide><color=#0000FC><u>Help</u></color></link>");
}

TEST(HTML2TMP, LineBreaks) {
    // Spaces, letter case and repeated slashes are tolerated, but a space after the slash is not:
    // "<br / >" stays unchanged.
    const Case cases[] = {{"Go<br/>on", "Go<br>on"}, {"<BR >", "<br>"},         {"a<br />b", "a<br>b"},
                          {"< br >", "<br>"},        {"<br//>", "<br>"},        {"<br / >", "<br / >"},
                          {"<bra>", "<bra>"},        {"<b>bold</b>", "<b>bold</b>"}};
    for (const auto& c : cases) EXPECT_EQ(HTML2TMP::FromHtmlToTMPMarkup(c.in), c.out) << c.in;
}

TEST(HTML2TMP, FontsTextFormatsSpansAndDivs) {
    // The output nests in a fixed order, font outside, then colour, then size, whatever the order
    // of the attributes. An element with no known attribute loses its tags and keeps its text.
    // Nested fonts are not matched as pairs: the outer opening tag takes the first closing tag, so
    // the inner opening tag remains as text.
    const Case cases[] = {
        {"<font color='#FF0000' size='30'>Hot</font>", "<color=#FF0000><size=30>Hot</size></color>"},
        {"<font font='Title SDF' material='Shadow'>T</font>",
         "<font=" + q + "Title SDF" + q + " material=" + q + "Shadow" + q + ">T</font>"},
        {"<font font='F'>T</font>", "<font=" + q + "F" + q + ">T</font>"},
        {"<font size = \"2\" color='c' font='F' material='M'>x</font>",
         "<font=" + q + "F" + q + " material=" + q + "M" + q + "><color=c><size=2>x</size></color></font>"},
        {"<font face='x'>plain</font>", "plain"},
        {"<font color='red'>a\nb</font>", "<font color='red'>a\nb</font>"},
        {"<font color='red'><font size='2'>x</font></font>",
         "<color=red><size=2><font size='2'>x</size></color></font>"},
        {"<textformat leading='4'>a</textformat>", "<line-height=4>a</line-height>"},
        {"<textformat indent='4'>a</textformat>", "a"},
        {"<span class='x'>a</span>", "a"},
        {"<span>a</span>", "<span>a</span>"},
        {"<div align='center'>a</div>", "a"},
        {"<DIV align='center'><span style='s'>a</span></DIV>", "a"},
        {"<p>left</p> &lt;kept&gt;", "<p>left</p> &lt;kept&gt;"},
    };
    for (const auto& c : cases) EXPECT_EQ(HTML2TMP::FromHtmlToTMPMarkup(c.in), c.out) << c.in;
}

TEST(HTML2TMP, CharacterReferences) {
    platform::ScopedLogCapture log;
    // The ampersand is decoded before the named letters, so "&amp;eacute;" ends as a single
    // letter. Decimal references and &lt; are left as they are, and tabs are removed.
    const Case good[] = {
        {"&#x41;BC", "ABC"},
        {"Caf&eacute;&nbsp;&amp;&nbsp;th&eacute;", "Café & thé"},
        {"&amp;eacute;", "é"},
        {"a\tb", "ab"},
        {"&#xe9;t&#xE9;", "été"},
        {"&#x1F600;!", "\xF0\x9F\x98\x80!"},  // above U+FFFF: the whole character
        {"&#x0x41;", "A"},
        {"&#233; &lt;", "&#233; &lt;"},
        {"&quot;&apos;&euro;&egrave;&ugrave;&agrave;", "\"'€èùà"},
    };
    for (const auto& c : good) EXPECT_EQ(HTML2TMP::DecodeHtmlChars(c.in), c.out) << c.in;
    EXPECT_EQ(log.sink.count(platform::LogLevel::Error), 0u);

    // A bad reference loses only its "&#x" and the rest stays as text. The cases cover wrong
    // digits, a missing semicolon, a surrogate (D800), a value above U+10FFFF, no digits and too
    // many digits.
    const Case bad[] = {
        {"&#xZZ;BC", "ZZ;BC"},   {"&#x41", "41"},   {"&#xD800;x", "D800;x"}, {"&#x110000;", "110000;"},
        {"&#x;", ";"},           {"&#x123456789;", "123456789;"},
    };
    for (const auto& c : bad) {
        // Cleared for each input, so the single entry expected below belongs to this one.
        log.sink.clear();
        EXPECT_EQ(HTML2TMP::DecodeHtmlChars(c.in), c.out) << c.in;
        ASSERT_EQ(log.sink.entries.size(), 1u) << c.in;
        EXPECT_NE(log.sink.entries[0].line.find("__Zanfora__ DecodeHtmlChars error, "), std::string::npos);
    }
    log.sink.clear();
    EXPECT_EQ(HTML2TMP::DecodeHtmlChars("&#xZZ;&#x42;"), "ZZ;B");  // the next reference still decodes
    EXPECT_EQ(log.sink.entries.size(), 1u);
}

TEST(HTML2TMP, LongServerTextsConvertInLinearTime) {
    // A megabyte of elements that never close, on one line: nothing to convert.
    std::string open;
    while (open.size() < (1u << 20)) open += "<a href='x'>open <font color='c'>f <span s='1'>";
    // Nothing closes, so the text must come back unchanged. Searching to the end again from each
    // opening tag would make the work grow with the square of the length.
    EXPECT_EQ(HTML2TMP::FromHtmlToTMPMarkup(open, "#0000FC"), open);

    // The same closed once at the very end: the first link runs to that close.
    const std::string closed = HTML2TMP::FromHtmlToTMPMarkup(open + "last</a>", "#0000FC");
    // The font tag after "open " is still raw: the link's content runs to the only closing tag,
    // and the fonts and spans inside never close.
    EXPECT_EQ(closed.substr(0, 34), "<link=x><color=#0000FC><u>open <fo");
    EXPECT_EQ(closed.substr(closed.size() - 23), "last</u></color></link>");

    std::string many;
    while (many.size() < (1u << 20)) many += "<font size='2'>x</font>\n<br/>";
    const std::string converted = HTML2TMP::FromHtmlToTMPMarkup(many);
    EXPECT_EQ(converted.substr(0, 27), "<size=2>x</size>\n<br><size=");
    // Checking only the start would miss elements left unconverted further on.
    EXPECT_EQ(converted.find("<font"), std::string::npos);
}
