#include <gtest/gtest.h>

#include "platform/TextRuns.h"

using namespace platform;

namespace {

// Face 1 for emoji, face 2 for Hebrew and Arabic, 0 for the rest.
int faceOf(char32_t c) {
    if (c >= 0x1F000) return 1;
    if (c >= 0x0590 && c <= 0x06FF) return 2;
    return 0;
}

std::vector<std::string> texts(const std::vector<TextRun>& runs) {
    std::vector<std::string> out;
    for (const auto& r : runs) out.push_back(r.text);
    return out;
}

}  // namespace

TEST(TextRuns, CutsByFaceAndPutsRightToLeftPiecesInDrawingOrder) {
    struct Case {
        const char* text;
        std::vector<std::string> drawn;
    };
    const Case cases[] = {
        {"Tom Dupont", {"Tom Dupont"}},
        // Emoji keep their modifiers and joiners with them.
        {"Zoé 😀👍🏽!", {"Zoé ", "😀👍🏽", "!"}},
        {"👨‍👩‍👧 Léa", {"👨‍👩‍👧", " Léa"}},
        // A right-to-left name with an emoji after it: the emoji reads first
        // from the right, so it is drawn at the left.
        {"שלום 😀", {"😀", "שלום "}},
        // A Latin line with an Arabic name inside: the name stays in its place.
        {"Ali محمد 42", {"Ali ", "محمد", " 42"}},
        // A right-to-left line: the number stays left to right, at the left.
        {"محمد 2147483647", {"2147483647", "محمد "}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(texts(visualRuns(c.text, faceOf)), c.drawn) << c.text;
}

TEST(TextRuns, PiecesNameTheScriptShapingNeeds) {
    auto runs = visualRuns("Dan שלום سلام नमस्ते", faceOf);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, "Dan ");
    EXPECT_FALSE(runs[0].rtl);
    EXPECT_EQ(runs[0].script, "");
    // The two right-to-left words read from the right: the Arabic one is drawn first.
    EXPECT_EQ(runs[1].text, "سلام");
    EXPECT_EQ(runs[1].script, "Arab");
    EXPECT_TRUE(runs[1].rtl);
    EXPECT_EQ(runs[2].text, "שלום ");
    EXPECT_EQ(runs[2].script, "Hebr");
    EXPECT_EQ(runs[2].face, 2);
    EXPECT_EQ(runs[3].text, " नमस्ते");
    EXPECT_EQ(runs[3].script, "Deva");
    EXPECT_FALSE(runs[3].rtl);
}
