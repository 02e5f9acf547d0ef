#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Utf8.h"
#include "platform/ui/Utf8.h"

using namespace platform;

namespace {
using Cps = std::vector<char32_t>;
constexpr char32_t R = utf8::kReplacement;
}  // namespace

// Every byte that does not start a well-formed sequence reads as one U+FFFD
// and the reading goes on with the next byte, so any input ends.
TEST(Utf8, MalformedBytesReadAsOneReplacementEach) {
    struct Case {
        const char* nom;
        std::string in;
        Cps out;
    };
    const Case cases[] = {
        {"ascii and accents", "a\xC3\xA9z", {U'a', 0xE9, U'z'}},
        {"four bytes", "\xF0\x9F\x98\x80", {0x1F600}},
        {"last scalar", "\xF4\x8F\xBF\xBF", {0x10FFFF}},
        {"overlong slash", "\xC0\xAF", {R, R}},
        {"overlong nul", "\xC0\x80x", {R, R, U'x'}},
        {"overlong three", "\xE0\x80\xAF", {R, R, R}},
        {"overlong four", "\xF0\x80\x80\xAF", {R, R, R, R}},
        {"high surrogate", "\xED\xA0\x80", {R, R, R}},
        {"low surrogate", "\xED\xBF\xBF", {R, R, R}},
        {"above the last scalar", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"lone continuation", "\x80\xBF", {R, R}},
        {"never a lead", "\xFE\xFF\xF8", {R, R, R}},
        {"truncated at the end", "ab\xE2\x82", {U'a', U'b', R, R}},
        {"interrupted", "\xE2\x82x", {R, R, U'x'}},
        {"replacement itself", "\xEF\xBF\xBD", {R}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8::decodeAll(c.in), c.out) << c.nom;
        // The interface layer reads the same way.
        EXPECT_EQ(ui::decodeUtf8(c.in), c.out) << c.nom;
        // What is written back is always well-formed.
        EXPECT_TRUE(utf8::isValid(utf8::encodeAll(utf8::decodeAll(c.in)))) << c.nom;
    }
}

TEST(Utf8, NonScalarsAreWrittenAsReplacement) {
    EXPECT_EQ(utf8::encodeAll({0xD800, 0x110000, U'a'}), "\xEF\xBF\xBD\xEF\xBF\xBD" "a");
    std::string s;
    ui::appendUtf8(s, 0xDFFF);
    EXPECT_EQ(s, "\xEF\xBF\xBD");
    EXPECT_EQ(ui::encodeUtf8({0xE9, 0x1F600}), "\xC3\xA9\xF0\x9F\x98\x80");
}

TEST(Utf8, ValidityFollowsTheReader) {
    EXPECT_TRUE(utf8::isValid("d\xC3\xA9j\xC3\xA0 \xEF\xBF\xBD"));
    for (const char* bad : {"\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82", "\x80"})
        EXPECT_FALSE(utf8::isValid(bad)) << bad;
}
