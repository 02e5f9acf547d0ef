/*
 * Checks the match pass on random boards against rules that must hold whatever the board. A plain
 * scan of the colours works out which cells lie in a run or a square, and the marks of the pass
 * are compared with it. Boards without a player swap need an exact match, boards with one may only
 * mark matched cells, and boards full of leftover marks are held to the invariants alone. Fixed
 * seeds make each failing round repeatable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "match3/rules/ClickOnACase.h"
#include "platform/Random.h"

using match3_testing::BoardFixture;
using match3_testing::ResetBoardStatics;

namespace {

class MatchPassProperty : public BoardFixture {
protected:
    // A random board of Normal pieces over random jelly.
    void RandomBoard(platform::Rng& rng) {
        // The upper bound of range is excluded, so boards have 5 to 9 lines and columns and 3 to 5
        // colours.
        int lignes = rng.range(5, 10), colonnes = rng.range(5, 10), colours = rng.range(3, 6);
        std::vector<std::string> codes;
        for (int i = 0; i < lignes; ++i) {
            std::string row;
            for (int j = 0; j < colonnes; ++j) {
                // These are the plain, pink and green cells. Ice and blocks are left out, so
                // colour alone decides what matches.
                const char* cellType[] = {"1", "2", "5"};
                if (!row.empty()) row += ' ';
                row += cellType[rng.range(0, 3)];
                // Colours start at 2 because 1 is the mushroom, which has rules of its own. With
                // four colours the digits run from 2 to 5.
                row += static_cast<char>('2' + rng.range(0, colours));
                row += '1';
            }
            codes.push_back(row);
        }
        ResetBoardStatics();
        Build(codes);
    }

    // Cells in some run of three or more along a line or a column, or in a
    // 2x2 square, of one colour.
    static std::vector<bool> Matched() {
        // Reads only colours, never the marks, so the result does not depend on the pass it is
        // used to judge.
        BoardGrid& g = *BoardState::Cases();
        int L = g.lignes(), C = g.colonnes();
        std::vector<bool> m(static_cast<std::size_t>(L * C), false);
        auto col = [&](int i, int j) { return g.at(i, j).color(); };
        auto set = [&](int i, int j) { m[static_cast<std::size_t>(i * C + j)] = true; };
        // Longer runs need no case of their own, as windows of three overlap: a run of five is
        // covered by those starting at its cells 0, 1 and 2. A board narrower than three columns
        // has no window.
        for (int i = 0; i < L; ++i)
            for (int j = 0; j + 2 < C; ++j)
                if (col(i, j) == col(i, j + 1) && col(i, j) == col(i, j + 2))
                    for (int k = 0; k < 3; ++k) set(i, j + k);
        for (int i = 0; i + 2 < L; ++i)
            for (int j = 0; j < C; ++j)
                if (col(i, j) == col(i + 1, j) && col(i, j) == col(i + 2, j))
                    for (int k = 0; k < 3; ++k) set(i + k, j);
        for (int i = 0; i + 1 < L; ++i)
            for (int j = 0; j + 1 < C; ++j)
                if (col(i, j) == col(i, j + 1) && col(i, j) == col(i + 1, j) && col(i, j) == col(i + 1, j + 1)) {
                    set(i, j);
                    set(i, j + 1);
                    set(i + 1, j);
                    set(i + 1, j + 1);
                }
        return m;
    }

    static void CheckInvariants(const std::string& pieces, const std::string& where) {
        BoardState::Cases()->forEachCell([&](CaseMatch3& c) {
            SCOPED_TRACE(where + " cell " + c.ToString());
            // Adding the three flags counts them, so the next check allows at most one special
            // piece per dying cell.
            int onDeath = c.ChangetoHoriDeath + c.ChangetoVertiDeath + c.ChangetoMegaDeath;
            EXPECT_LE(onDeath, 1);
            // These are working flags of the pass. One left set would carry over into the next
            // pass.
            EXPECT_FALSE(c.bCantChangeStateToSuper() || c.HaveBeenTested || c.DansLeCombo || c.CantChangeForUnaligned);
            EXPECT_FALSE(c.CaseIsReadyToBecome() && c.breadyforexplosionOrExplosionForcee());
            EXPECT_FALSE(c.breadyToBecomeSuper() && c.breadyToBecomeMega());
            EXPECT_TRUE(c.JellyType() >= -1 && c.JellyType() <= 1);
            // A special due on a cell's death needs that death to come, so the cell must either be
            // turning into something or be forced to explode.
            if (onDeath && !c.CaseIsReadyToBecome()) {
                EXPECT_TRUE(c.breadyforexplosionForced()) << "marked on death but never destroyed";
            }
        });
        EXPECT_EQ(Pieces(), pieces) << "the pass moves no piece";
        EXPECT_FALSE(BoardState::HavetotestChute) << "Normal pieces only";
    }
};

TEST_F(MatchPassProperty, MarksAreExactlyTheMatchedCellsAwayFromTheSwap) {
    platform::Rng rng(81);
    int boardsWithMatches = 0;
    for (int round = 0; round < 400; ++round) {
        RandomBoard(rng);
        ClickOnACase::SetSwap(-1, -1, -1, -1);  // a cascade far from the player's swap
        std::vector<bool> expected = Matched();
        std::string jellyBefore = Jelly(), pieces = Pieces();
        Pass();
        std::string marks = Marks();
        // k counts cells only. Line breaks are skipped, so it follows the same line by line order
        // as the i * C + j index of Matched().
        std::size_t k = 0;
        bool any = false;
        for (char ch : marks) {
            if (ch == '\n') continue;
            // Compared both ways: a matched cell without a mark fails just as a mark on an
            // unmatched cell does.
            ASSERT_EQ(ch != '.', static_cast<bool>(expected[k])) << "round " << round << " cell " << k << "\n" << marks;
            any |= expected[k];
            ++k;
        }
        EXPECT_EQ(BoardState::HavetotestExplosion, any);
        boardsWithMatches += any;
        if (!any) {
            EXPECT_EQ(Jelly(), jellyBefore) << "no match, no jelly change";
        }
        CheckInvariants(pieces, "round " + std::to_string(round));
    }
    // Keeps the test from passing on empty ground: more than half of the 400 boards must hold a
    // match.
    EXPECT_GT(boardsWithMatches, 200);
}

TEST_F(MatchPassProperty, AfterAPlayerSwapOnlyMatchedCellsAreMarked) {
    platform::Rng rng(99);
    for (int round = 0; round < 400; ++round) {
        RandomBoard(rng);
        BoardGrid& g = *BoardState::Cases();
        // The last line and column are never drawn, so the partner at i + 1 or j + 1 is always on
        // the board. With 5 lines, i is 0 to 3.
        int i = rng.range(0, g.lignes() - 1), j = rng.range(0, g.colonnes() - 1);
        bool vertical = rng.range(0, 2) == 1;
        Swap(i, j, vertical ? i + 1 : i, vertical ? j : j + 1);
        // Taken after the swap, so the pass is judged on the board it really sees.
        std::vector<bool> expected = Matched();
        std::string pieces = Pieces();
        Pass();
        std::string marks = Marks();
        std::size_t k = 0;
        for (char ch : marks) {
            if (ch == '\n') continue;
            // Only marked cells are checked, so a matched cell that carries no mark is accepted
            // here, unlike in the test above.
            if (ch != '.') {
                ASSERT_TRUE(expected[k]) << "round " << round << " cell " << k << "\n" << marks;
            }
            ++k;
        }
        CheckInvariants(pieces, "round " + std::to_string(round));
    }
}

}  // namespace

namespace {

// Any board the runtime can hold: every cell type, colour and piece type, and
// marks left over from earlier steps. The pass must keep its own marks to
// itself and touch no piece.
TEST_F(MatchPassProperty, AnyBoardWithLeftoverMarksKeepsThePassInvariants) {
    platform::Rng rng(7);
    for (int round = 0; round < 300; ++round) {
        int lignes = rng.range(2, 12), colonnes = rng.range(2, 12);
        std::vector<std::string> codes;
        for (int i = 0; i < lignes; ++i) {
            std::string row;
            for (int j = 0; j < colonnes; ++j) {
                if (!row.empty()) row += ' ';
                // About seven cells in ten are type 1 or 2 and the rest are drawn from 0 to 6. The
                // next two lines favour colours 1 to 3 and piece 1 in the same way, so matches
                // stay common while the rare codes still turn up.
                int caseType = rng.range(0, 10) < 7 ? rng.range(1, 3) : rng.range(0, 7);
                row += static_cast<char>('0' + caseType);
                row += static_cast<char>('0' + (rng.range(0, 10) < 8 ? rng.range(1, 4) : rng.range(0, 7)));
                row += static_cast<char>('0' + (rng.range(0, 10) < 8 ? 1 : rng.range(0, 5)));
            }
            codes.push_back(row);
        }
        ResetBoardStatics();
        Build(codes);
        BoardState::Cases()->forEachCell([&](CaseMatch3& c) {
            c.breadyforexplosion(rng.range(0, 6) == 0);
            c.breadyforexplosionForced(rng.range(0, 8) == 0);
            c.breadyToBecomeSuper(rng.range(0, 15) == 0);
            // Mega is drawn only where Super was not set, so no cell starts out with both.
            c.breadyToBecomeMega(!c.breadyToBecomeSuper() && rng.range(0, 30) == 0);
            // One draw picks at most one death flag, for about a quarter of the cells. The limit
            // of one therefore holds before the pass, and a breach afterwards comes from the pass
            // itself.
            switch (rng.range(0, 12)) {
                case 0: c.ChangetoHoriDeath = true; break;
                case 1: c.ChangetoVertiDeath = true; break;
                case 2: c.ChangetoMegaDeath = true; break;
                default: break;
            }
            c.TombeRecement = rng.range(0, 10) == 0;
            c.ChampiCantChange = rng.range(0, 25) == 0;
            c.IsAChampiReadyToexplode(rng.range(0, 25) == 0);
        });
        // The swap's cells may lie anywhere, even off the board.
        ClickOnACase::SetSwap(rng.range(-1, lignes + 1), rng.range(-1, colonnes + 1), rng.range(-1, lignes + 1),
                              rng.range(-1, colonnes + 1));
        std::string pieces = Pieces();
        Pass();
        // A shorter list than CheckInvariants: a leftover death flag may sit on a cell that is not
        // exploding, and special pieces may set HavetotestChute, so neither is checked here.
        BoardState::Cases()->forEachCell([&](CaseMatch3& c) {
            SCOPED_TRACE("round " + std::to_string(round) + " cell " + c.ToString());
            EXPECT_LE(c.ChangetoHoriDeath + c.ChangetoVertiDeath + c.ChangetoMegaDeath, 1);
            EXPECT_FALSE(c.bCantChangeStateToSuper() || c.HaveBeenTested || c.DansLeCombo || c.CantChangeForUnaligned);
            EXPECT_FALSE(c.CaseIsReadyToBecome() && c.breadyforexplosionOrExplosionForcee());
            EXPECT_TRUE(c.JellyType() >= -1 && c.JellyType() <= 1);
        });
        ASSERT_EQ(Pieces(), pieces) << "round " << round;
    }
}

}  // namespace
