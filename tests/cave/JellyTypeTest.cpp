/*
 * Checks, by tables of cases, which jelly tile a cell gets from its place on the board and its
 * neighbours. Each table row is turned into a Voisinage, passed to JellyType::Tuile and compared
 * with the expected tile. The tests are split by rule: row 0, the rows in between, the highest
 * occupied row and what lies above it, then very narrow boards.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "cave/JellyType.h"

namespace {

using V = JellyType::Voisinage;

struct Cas {
    int row, rank, largeur, maxRow;
    bool colorie, droite, dessus;
    // nullopt means that no rule applies and the cell keeps the sprite it has.
    std::optional<int> tuile;
};

void verifier(const std::vector<Cas>& cas) {
    for (const auto& c : cas) {
        // The trace names the failing case. It leaves out colorie, so look in the table for that
        // flag.
        SCOPED_TRACE(testing::Message() << "row " << c.row << " rank " << c.rank << " W " << c.largeur << " max "
                                        << c.maxRow << " right " << c.droite << " above " << c.dessus);
        EXPECT_EQ(JellyType::Tuile(V{c.row, c.rank, c.largeur, c.maxRow, c.colorie, c.droite, c.dessus}), c.tuile);
    }
}

TEST(JellyTypeTest, BottomRowFollowsItsTable) {
    verifier({
        {0, 0, 5, 2, true, true, true, JellyType::HD},
        {0, 0, 5, 2, true, true, false, JellyType::D},
        {0, 0, 5, 2, true, false, true, JellyType::Base},
        {0, 0, 5, 2, true, false, false, JellyType::Base},
        {0, 2, 5, 2, true, false, true, JellyType::G},
        {0, 2, 5, 2, true, false, false, JellyType::G},
        {0, 2, 5, 2, true, true, true, JellyType::HGBD},
        {0, 2, 5, 2, true, true, false, JellyType::Centrehori},
        {0, 4, 5, 2, true, false, true, JellyType::HG},
        {0, 4, 5, 2, true, false, false, JellyType::G},
        // Row 0 is also the highest occupied row: still the bottom rule.
        {0, 1, 5, 0, true, true, false, JellyType::Centrehori},
    });
}

// The right-hand flag does not decide here: rank 3 of 5 keeps HGBD without a right neighbour,
// while rank 4, the last column, gets HGB even with one.
TEST(JellyTypeTest, InnerRowsFollowTheirTable) {
    verifier({
        {1, 0, 5, 3, true, true, true, JellyType::HGBD},
        {2, 3, 5, 3, true, false, true, JellyType::HGBD},
        {1, 4, 5, 3, true, true, true, JellyType::HGB},
        {1, 0, 5, 3, true, true, false, JellyType::GBD},
        {2, 4, 5, 3, true, false, false, JellyType::GB},
    });
}

TEST(JellyTypeTest, TopRowFollowsItsTableAndOthersKeepTheirSprite) {
    verifier({
        {2, 0, 5, 2, true, true, false, JellyType::BD},
        {2, 0, 5, 2, true, false, false, JellyType::B},
        {2, 2, 5, 2, true, true, false, JellyType::GBD},
        {2, 2, 5, 2, true, false, true, JellyType::GB},
        {2, 4, 5, 2, true, true, true, JellyType::GB},
        // Above the highest occupied row, and uncoloured cells: unchanged.
        {3, 1, 5, 2, true, true, true, std::nullopt},
        {0, 1, 5, 2, false, true, true, std::nullopt},
        {1, 1, 5, 1, false, true, true, std::nullopt},
        // No piece at all: nothing above row 0 has a rule.
        {1, 0, 5, -1, true, false, false, std::nullopt},
    });
}

// One column and one row: every neighbour is outside and reads as not coloured.
TEST(JellyTypeTest, NarrowBoardsNeedNoNeighbourOutside) {
    // With a width of 1, rank 0 is both first and last column: row 0 answers Base as a first
    // column does, row 1 answers HGB as a last column does.
    verifier({
        {0, 0, 1, 0, true, false, false, JellyType::Base},
        {1, 0, 1, 2, true, false, true, JellyType::HGB},
        {2, 0, 1, 2, true, false, false, JellyType::B},
        {0, 0, 0, 0, true, false, false, JellyType::Base},
    });
}

}  // namespace
