/*
 * Checks the built-in catalogue of drawn art from both sides. Walking its names shows that each
 * entry draws something and that its slice borders fit, and walking the index ranges shows that
 * the sprite-name functions lead to entries that exist. Indices outside those ranges must give an
 * empty name.
 */
#include <gtest/gtest.h>

#include "platform/PlaceholderArt.h"

using namespace platform;

TEST(PlaceholderArt, EveryEntryDrawsAndItsSlicesFit) {
    const ArtCatalog& art = ArtCatalog::builtIn();
    // Adding or removing an entry means updating this sum. The loops in the next test account for
    // several terms: 24 is 6 x 4 pieces, 84 is 7 x 3 x 4 buttons, then 30 icons and 6 inline
    // sprites.
    EXPECT_EQ(art.size(), 24u + 4 + 84 + 1 + 3 + 3 + 30 + 6 + 2 + 4 + 2 + 7 + 40 + 2);  // ... the backgrounds, the board's art
    for (const std::string& name : art.names()) {
        const auto* e = art.find(name);
        ASSERT_TRUE(e) << name;
        PixelImage img = e->draw();
        ASSERT_FALSE(img.empty()) << name;
        // More than a tenth of the pixels must count as opaque, so an almost blank drawing fails.
        EXPECT_GT(img.countOpaque({0, 0, img.width(), img.height()}, 100), img.width() * img.height() / 10) << name;
        // Strictly less, so at least one column remains between the left and right borders; the
        // next check does the same for rows.
        EXPECT_LT(e->borders.left + e->borders.right, img.width()) << name;
        EXPECT_LT(e->borders.top + e->borders.bottom, img.height()) << name;
    }
    EXPECT_FALSE(art.image("piece/violet/normal"));
}

TEST(PlaceholderArt, EnumerationsNameEntriesAndOutOfRangeNamesNone) {
    const ArtCatalog& art = ArtCatalog::builtIn();
    for (int c = 1; c <= 6; ++c)
        for (int t = 1; t <= 4; ++t) EXPECT_TRUE(art.find(ArtCatalog::pieceSprite(c, t))) << c << t;
    // Button colours start at 0, whereas piece colours and types start at 1.
    for (int c = 0; c <= 6; ++c)
        for (int s = 0; s <= 2; ++s)
            for (const char* st : {"up", "over", "down", "disabled"}) EXPECT_TRUE(art.find(ArtCatalog::buttonSprite(c, s, st)));
    for (int i = 0; i < 30; ++i) EXPECT_TRUE(art.find(ArtCatalog::iconSprite(i))) << i;
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(art.find(ArtCatalog::inlineSprite(i))) << i;
    // Just outside each end of the colour range, then below the type range.
    EXPECT_EQ(ArtCatalog::pieceSprite(0, 1), "");
    EXPECT_EQ(ArtCatalog::pieceSprite(7, 1), "");
    EXPECT_EQ(ArtCatalog::pieceSprite(2, 0), "");
    EXPECT_EQ(ArtCatalog::buttonSprite(-1, 0, "up"), "");   // UNDEFINED size or colour
    EXPECT_EQ(ArtCatalog::buttonSprite(0, -1, "up"), "");
    EXPECT_EQ(ArtCatalog::buttonSprite(0, 0, "hover"), "");
    EXPECT_EQ(ArtCatalog::iconSprite(-1), "");  // NONE
    EXPECT_EQ(ArtCatalog::iconSprite(30), "");
    EXPECT_EQ(ArtCatalog::inlineSprite(6), "");
    EXPECT_EQ(ArtCatalog::pieceSprite(5, 2), "piece/rose/hori");
}

TEST(PlaceholderArt, TheBoardTablesNameDrawnEntriesAndRefuseOthers) {
    const ArtCatalog& art = ArtCatalog::builtIn();
    struct Case {
        int index;
        const char* name;
    };
    // The samples pin down where the runs of the table begin and end: index 4 is the first bleu
    // piece and 18 the last orange one, while 19 returns to bleu and 20 is a cell, not a piece.
    for (const Case& c : {Case{0, "piece/champi/normal"}, Case{3, "piece/champi/mega"}, Case{4, "piece/bleu/normal"},
                          Case{6, "piece/bleu/verti"}, Case{16, "piece/orange/normal"}, Case{18, "piece/orange/verti"},
                          Case{19, "piece/bleu/mega"}, Case{20, "cell/block"}})
        EXPECT_EQ(ArtCatalog::boardPieceSprite(c.index), c.name) << c.index;
    // An index without a name would give an empty string, which must not find an entry, so this
    // also shows that the table has no gaps.
    for (int i = 0; i <= 20; ++i) EXPECT_TRUE(art.find(ArtCatalog::boardPieceSprite(i))) << i;
    for (int bad : {-1, 21}) EXPECT_EQ(ArtCatalog::boardPieceSprite(bad), "") << bad;
    // Both values of the flag have sixteen shapes, 0 to 15, so 16 is the first index refused.
    for (bool pink : {true, false})
        for (int s = 0; s < 16; ++s) EXPECT_TRUE(art.find(ArtCatalog::boardJellySprite(pink, s))) << pink << s;
    EXPECT_EQ(ArtCatalog::boardJellySprite(true, 16), "");
}
