/*
 * Checks what becomes of cells once a match scan has marked them: how touching cells of one colour
 * earn a line clearer or a Mega, and how Nullifier then empties a cell or leaves the special in
 * its place. Marks come from a full pass or are laid by hand, and the outcome is read back as rows
 * of letters. The last swap is static state that decides where a special lands and which way it
 * points, so tests record it before they scan. The flood fill behind the groups is also compared
 * with a simple recursive one on random boards.
 */
#include <gtest/gtest.h>

#include <functional>

#include "BoardFixture.h"
#include "foundation/SetTimeout.h"
#include "match3/rules/ClickOnACase.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/rules/MatchPass.h"
#include "match3/rules/TestsPiecesAligne.h"
#include "platform/Random.h"

using match3_testing::BoardFixture;
using match3_testing::ResetBoardStatics;
using match3_testing::rows;

namespace {

class ExplosionResults : public BoardFixture {
protected:
    // Marks the cells shown by 'x' (explode), 'S' (line clearer to be), 'M'
    // (Mega to be), 'h' (horizontal on death, exploding), 'm' (Mega on death).
    void Mark(std::initializer_list<const char*> lines) {
        int i = 0;
        for (const char* l : lines) {
            // A line ends at its null character, so it may cover only the left part of a row, and
            // rows below the last line stay unmarked. A line longer than the row would index past
            // the board.
            for (int j = 0; l[j]; ++j) {
                CaseMatch3& c = cell(i, j);
                switch (l[j]) {
                    case 'x': c.breadyforexplosion(true); break;
                    // Unlike the lower-case marks, 'S' and 'M' do not set the exploding flag; the
                    // scan still reaches such cells.
                    case 'S': c.breadyToBecomeSuper(true); break;
                    case 'M': c.breadyToBecomeMega(true); break;
                    case 'h': c.breadyforexplosion(true); c.ChangetoHoriDeath = true; break;
                    case 'm': c.breadyforexplosion(true); c.ChangetoMegaDeath = true; break;
                    default: break;
                }
            }
            ++i;
        }
    }
    // The clock moves in frames of 1/60 s. Adding 0.5 rounds to the nearest frame, so a product a
    // hair under 42 is not cut to 41.
    void Advance(double seconds) { frames(static_cast<int>(seconds * 60.0 + 0.5)); }
};

TEST_F(ExplosionResults, GroupOfSixOrMoreMakesAMegaShortly) {
    // A row of three on top of a column of four: six cells in one group.
    BuildColours({"454545", "222656", "254545", "265656", "254545", "565656"});
    // This swap touches no cell of the group, so the Mega goes to [1, 0], the group's first cell
    // in reading order.
    SwapCells(5, 5, 5, 4);
    Pass();
    // The row of three and the column of four share [1, 0]: 3 + 4 - 1 = 6.
    EXPECT_EQ(Marks(), rows({"......", "mFF...", "F.....", "F.....", "F.....", "......"}));
    EXPECT_FLOAT_EQ(cell(1, 0).ValeurBeforeExplosionForcee(), 0.2f);
}

TEST_F(ExplosionResults, GroupScanOnMarkedCells) {
    struct Case {
        const char* name;
        const char* marks;
        const char* after;
    };
    // Five touching cells of one colour, already marked by earlier scans.
    const Case cases[] = {
        {"five exploding cells make a line clearer at the start", "xxxxx", "hFFFF"},
        {"a cell promised a line clearer vetoes the group's", "xxSxx", "xxSxx"},
        {"unless it turns on its own death", "xxhxx", "hFFFF"},
        {"a reached cell promised a Mega: no special", "xxMxx", "xxMxx"},
        {"a reached cell turning into a Mega on death: no special", "xxmxx", "xxmxx"},
        {"the start cell promised a Mega keeps it", "Mxxxx", "Mxxxx"},
        {"four cells are no group", "xxxx.", "xxxx."},
        {"six make a Mega", "xxxxxx", "mFFFFF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetBoardStatics();
        BuildColours({"2222226", "4545454"});
        // A swap along a row gives a horizontal line clearer, hence the 'h' results. Neither cell
        // is in the run of 2s, so the special falls on the start cell [0, 0].
        SwapCells(1, 6, 1, 5);
        Mark({c.marks});
        TestsPiecesAligne::TestAlignementX();
        // Only the columns named by the case are compared; the sixth 2 is outside the five-letter
        // cases.
        std::string firstRow = Marks().substr(0, std::string(c.after).size());
        EXPECT_EQ(firstRow, c.after);
        EXPECT_FALSE(cell(0, 1).HaveBeenTested) << "the scan clears its visit marks";
    }
}

TEST_F(ExplosionResults, GroupJellySpreadsOverTheReachedCells) {
    Build({"121 221 521 121 121", "141 151 161 141 151"});
    SwapCells(1, 4, 1, 3);
    Mark({"xxxxx"});
    TestsPiecesAligne::TestAlignementX();
    // The start cell keeps its jelly; pink wins over green.
    EXPECT_EQ(Jelly(), rows({".P.PP", "....."}));

    ResetBoardStatics();
    Build({"121 121 521 121 121", "141 151 161 141 151"});
    Mark({"xxxxx"});
    TestsPiecesAligne::TestAlignementX();
    EXPECT_EQ(Jelly(), rows({".GGGG", "....."}));
}

TEST_F(ExplosionResults, TwoGroupsOfOneColourKeepBothSpecials) {
    // Two L shapes of colour 2 far apart, the first one made by the swap.
    BuildColours({"2224545", "2565656", "2454545", "5656565", "4545222", "5656562", "4545452"});
    SwapCells(0, 0, 0, 1);
    Pass();
    // Each L has 3 + 3 - 1 = 5 cells, enough for a line clearer. The second holds no swapped cell,
    // so its special goes to its first cell in reading order, [4, 4].
    EXPECT_EQ(Marks(), rows({"hFF....", "F......", "F......", ".......", "....hFF", "......F", "......F"}));
}

TEST_F(ExplosionResults, SwappedCellOutsideTheGroupIsNotChosen) {
    // The swapped cell [0, 0] is of the group's colour and visited by the scan
    // (its own row of three), but the L below is another group.
    BuildColours({"2224545", "5656564", "4522245", "5626564", "4525454", "5656565"});
    SwapCells(0, 0, 1, 0);
    Pass();
    // The swap ran along a column, so the special is vertical. The row of three is too small for
    // one and keeps its plain marks.
    EXPECT_EQ(Marks(), rows({"xxx....", ".......", "..vFF..", "..F....", "..F....", "......."}));
}

TEST_F(ExplosionResults, NullifierTurnsAMarkedCellIntoItsSpecialAndShieldsIt) {
    Build({"131 151", "141 161"});
    CaseMatch3& c = cell(0, 0);
    c.CaseIsReadyToExplose(true);
    c.ChangetoHoriDeath = true;
    c.Nullifier();
    EXPECT_EQ(c.color(), 3);
    EXPECT_EQ(c.type(), 2);
    EXPECT_EQ(c.clickOnCase->type, 2);
    EXPECT_FALSE(c.HasSomethingToChangeWhenIDie());
    EXPECT_FALSE(c.breadyforexplosionOrExplosionForcee());
    EXPECT_EQ(view(0, 0).sprite, ClickOnACase::whatsmypiece(3, 2, 1));
    EXPECT_TRUE(c.CantBeDestroyedForaSecond);
    // The shield lasts more than 0.7 s and at most 0.8 s, counted from Nullifier.
    Advance(0.7);
    EXPECT_TRUE(c.CantBeDestroyedForaSecond);
    Advance(0.1);
    EXPECT_FALSE(c.CantBeDestroyedForaSecond);

    CaseMatch3& bomb = cell(0, 1);
    bomb.ChangetoMegaDeath = true;
    bomb.Nullifier();
    EXPECT_EQ(bomb.type(), 4);
    EXPECT_EQ(bomb.color(), 5);
    EXPECT_EQ(view(0, 1).sprite, 19) << "a gift-coloured Mega shows the colour bomb";
}

TEST_F(ExplosionResults, NullifierEmptiesAPlainCellOrAnyCellOfAWonBoard) {
    Build({"131 151", "141 161"});
    CaseMatch3& c = cell(0, 0);
    c.CaseIsReadyToExplose(true);
    c.IsAChampiReadyToexplode(true);
    c.Nullifier();
    EXPECT_EQ(c.color(), 0);
    EXPECT_EQ(c.type(), 1);
    EXPECT_TRUE(view(0, 0).white);
    EXPECT_FALSE(c.breadyforexplosionOrExplosionForcee() || c.IsAChampiReadyToexplode());

    ControllerM3::_isWin = true;
    CaseMatch3& s = cell(1, 0);
    // The same mark gave a Mega in the test above; on a won board it is ignored and no shield is
    // raised.
    s.ChangetoMegaDeath = true;
    s.Nullifier();
    EXPECT_EQ(s.color(), 0);
    EXPECT_FALSE(s.CantBeDestroyedForaSecond);
}

TEST_F(ExplosionResults, NullifierClearsTheMarksEvenWhenThePieceObjectIsGone) {
    Build({"131 151", "141 161"});
    view(0, 0).exists = false;
    CaseMatch3& c = cell(0, 0);
    c.CaseIsReadyToExplose(true);
    c.CaseIsReadyToBecome(true);
    c.Nullifier();
    EXPECT_EQ(c.color(), 0);
    EXPECT_FALSE(c.GonnaChangeOrExplose());
    // A mark left on a cell without a piece object would keep this board-wide check false.
    EXPECT_TRUE(CaseMatch3::CheckIfNoneareExploding());
    EXPECT_TRUE(view(0, 0).calls.empty());
}

TEST_F(ExplosionResults, NullifierKeepsALineClearerMarkOnACellPromisedAMega) {
    Build({"131 151", "141 161"});
    CaseMatch3& c = cell(0, 0);
    c.ChangetoHoriDeath = true;
    c.breadyToBecomeMega(true);
    c.breadyforexplosionForced(true);
    c.Nullifier();
    EXPECT_EQ(c.type(), 1);
    EXPECT_EQ(c.color(), 3);
    // The promised Mega takes precedence: the piece stays Normal, is not emptied, and keeps its
    // line clearer mark while the promise and the explosion are cleared.
    EXPECT_TRUE(c.ChangetoHoriDeath);
    EXPECT_FALSE(c.CaseIsReadyToBecome());
    EXPECT_TRUE(c.CantBeDestroyedForaSecond);
    EXPECT_EQ(view(0, 0).sprite, ClickOnACase::whatsmypiece(3, 1, 1));
}

TEST_F(ExplosionResults, ShieldReleaseOfAnOldBoardDoesNothing) {
    Build({"131 151", "141 161"});
    cell(0, 0).ChangetoHoriDeath = true;
    cell(0, 0).Nullifier();
    Build({"131 151", "141 161"});
    // Set by hand on the new board's cell, so that a release meant for the old cell at the same
    // place would show up as a change.
    cell(0, 0).CantBeDestroyedForaSecond = true;
    // One second is longer than the shield lasts, so the first board's release falls due within
    // it.
    Advance(1.0);
    EXPECT_TRUE(cell(0, 0).CantBeDestroyedForaSecond);
}

TEST_F(ExplosionResults, PromotionsOfOneCell) {
    Build({"131 151", "141 161"});
    CaseMatch3& c = cell(0, 0);
    ClickOnACase::SetSwap(1, 0, 0, 0);  // vertical
    c.breadyforexplosion(true);
    c.BecomeASuper();
    EXPECT_TRUE(c.ChangetoVertiDeath);
    // The promotion swaps the plain explosion mark for a forced one with its own delay: 0.05 for a
    // line clearer, 0.2 for a Mega.
    EXPECT_TRUE(c.breadyforexplosionForced());
    EXPECT_FALSE(c.breadyforexplosion());
    EXPECT_FLOAT_EQ(c.ValeurBeforeExplosionForcee(), 0.05f);

    // A cell promised a Mega on death loses it to a line clearer promotion.
    c.WontChangeAnymore();
    c.ChangetoMegaDeath = true;
    c.BecomeASuper();
    // Neither change is left: the Mega mark is dropped and no line clearer mark takes its place.
    EXPECT_FALSE(c.HasSomethingToChangeWhenIDie());

    c.BecomeAMega();
    EXPECT_TRUE(c.ChangetoMegaDeath);
    EXPECT_FLOAT_EQ(c.ValeurBeforeExplosionForcee(), 0.2f);

    c.ValeurBeforeExplosionForcee(0.4f);
    c.breadyToBecomeSuper(true);
    // JustExplose drops the promises and the change on death but keeps the delay already set, here
    // 0.4.
    c.JustExplose();
    EXPECT_FALSE(c.HasSomethingToChangeWhenIDie() || c.CaseIsReadyToBecome());
    EXPECT_TRUE(c.breadyforexplosionForced());
    EXPECT_FLOAT_EQ(c.ValeurBeforeExplosionForcee(), 0.4f);
}

TEST_F(ExplosionResults, SmallRulesOfOneCell) {
    Build({"131 251 521 341", "141 161 600 121"});
    CaseMatch3& c = cell(0, 0);
    c.ComboExplosion();
    EXPECT_TRUE(c.breadyforexplosionForced() && c.ExploseAcrossBlockage);
    // Each turn sets exactly one of the three flags, so each must be able to stop the combo
    // explosion alone.
    for (auto guard : {0, 1, 2}) {
        CaseMatch3& d = cell(1, 0);
        d.CaseIsReadyToExplose(false);
        d.CaseIsReadyToBecome(guard == 0);
        d.NotCombotable = guard == 1;
        d.CantBeDestroyedForaSecond = guard == 2;
        d.ComboExplosion();
        EXPECT_FALSE(d.breadyforexplosionForced()) << guard;
    }

    // The explosion lays pink on a bare cell, leaves pink as it is and clears green, which gives
    // \"PP..\" in the top row.
    CaseMatch3::JellyExplosionStandard(0, 0);
    CaseMatch3::JellyExplosionStandard(0, 1);
    CaseMatch3::JellyExplosionStandard(0, 2);
    CaseMatch3::JellyExplosionStandard(0, 3);  // ice keeps its jelly
    CaseMatch3::JellyExplosionStandard(9, 9);  // off the board: nothing
    EXPECT_EQ(Jelly(), rows({"PP..", "..#."}));

    EXPECT_FALSE(CaseMatch3::HaveAFallingInComboHori(1, 0, 4));
    cell(1, 3).TombeRecement = true;
    EXPECT_TRUE(CaseMatch3::HaveAFallingInComboHori(1, 0, 4));
    // From column 0, a last argument of 4 takes in the falling cell at column 3, while 3 stops
    // just before it.
    EXPECT_FALSE(CaseMatch3::HaveAFallingInComboHori(1, 0, 3));
    EXPECT_FALSE(CaseMatch3::HaveAFallingInComboHori(1, 3, 0));

    EXPECT_TRUE(cell(1, 1).HasAJellyVerti());
    EXPECT_FALSE(cell(1, 3).HasAJellyVerti()) << "the ice above took no jelly";
    EXPECT_FALSE(cell(1, 2).HasAJellyHori());
    // A raw copy can give a block pink jelly; it still does not count.
    ModelItemM3 pinkBlock = *ModelItemM3::FromCode("221");
    pinkBlock.case_type = 6;
    pinkBlock.Clone(cell(1, 2).item);
    // Confirms that the copy carried over both the pink and the block type; without that, the last
    // check could pass for the wrong reason.
    EXPECT_TRUE(cell(1, 2).IsPink() && cell(1, 2).IsABloc());
    EXPECT_FALSE(cell(1, 0).HasAJellyHori()) << "pink on a block does not count";
}

// The flood fill against a plain recursive fill written from the rules, on
// random marked boards: same count, same cells, same veto.
int referenceFill(BoardGrid& g, CaseMatch3& S, int i, int j, int count,
                  std::vector<std::pair<int, int>>& order) {
    // Neighbours are visited up, left, down, right. The order affects the result, because a Mega
    // cell overwrites the count instead of adding to it.
    static const int di[4] = {-1, 0, 1, 0}, dj[4] = {0, -1, 0, 1};
    for (int d = 0; d < 4; ++d) {
        int ni = i + di[d], nj = j + dj[d];
        if (!g.inside(ni, nj)) continue;
        CaseMatch3& N = g.at(ni, nj);
        if (!CaseMatch3::SameColorAndReadyToExplose(g.at(i, j), N)) continue;
        N.DansLeCombo = true;
        N.HaveBeenTested = true;
        // The condition covers both Mega tests. In a row of five with the Mega in the middle the
        // count runs 1, 2, -150, -149, -148, far below the five a special needs.
        count = N.breadyToBecomeMega() || N.ChangetoMegaDeath ? -150 : count + 1;
        if (N.breadyToBecomeSuper() && !N.ChangetoHoriDeath && !S.ChangetoVertiDeath)
            CaseMatch3::CantBecomeSuperForUnaligned = true;
        order.push_back({ni, nj});
        count = referenceFill(g, S, ni, nj, count, order);
    }
    return count;
}

TEST_F(ExplosionResults, FloodFillMatchesARecursiveFill) {
    // The fixed seed makes a failing round repeatable.
    platform::Rng rng(2024);
    for (int round = 0; round < 200; ++round) {
        // The first 20 rounds use 20 by 20 boards, the others 9 by 9.
        int n = round < 20 ? 20 : 9;
        std::vector<std::string> colours(n, std::string(n, '2'));
        for (auto& r : colours)
            for (char& ch : r) ch = static_cast<char>('2' + rng.range(0, round % 3 + 1));
        ResetBoardStatics();
        BuildColours(colours);
        BoardGrid& g = *BoardState::Cases();
        struct Saved {
            bool e, s, m, h, v, md;
        };
        // Marks are drawn once and kept, so that both fills start from the same board even though
        // a fill changes the visit flags.
        std::vector<Saved> marks;
        for (std::size_t k0 = 0; k0 < g.MyArrayofCases.rows() * static_cast<std::size_t>(n); ++k0) {
            // Values in braces are evaluated from left to right, so the draws come in a fixed
            // order. About 8 cells in 10 explode.
            Saved k{rng.range(0, 10) < 8, rng.range(0, 40) == 0, rng.range(0, 300) == 0, rng.range(0, 20) == 0,
                    rng.range(0, 20) == 0, false};
            marks.push_back(k);
        }
        auto apply = [&] {
            std::size_t idx = 0;
            for (auto& p : g.MyArrayofCases) {
                CaseMatch3& c = *p;
                const Saved& k = marks[idx++];
                c.breadyforexplosion(k.e);
                c.breadyToBecomeSuper(k.s);
                c.breadyToBecomeMega(k.m);
                c.ChangetoHoriDeath = k.h;
                // A cell drawn for both directions keeps only the horizontal one.
                c.ChangetoVertiDeath = k.v && !k.h;
                c.HaveBeenTested = false;
                c.DansLeCombo = false;
            }
        };
        int si = rng.range(0, n), sj = rng.range(0, n);
        apply();
        CaseMatch3::CantBecomeSuperForUnaligned = false;
        std::vector<std::pair<int, int>> order;
        int expected = referenceFill(g, g.at(si, sj), si, sj, 1, order);
        bool expectedVeto = CaseMatch3::CantBecomeSuperForUnaligned;
        std::vector<bool> expectedIn;
        for (auto& p : g.MyArrayofCases) expectedIn.push_back(p->DansLeCombo);

        apply();
        // The veto is static and a fill only raises it, so it is lowered again or the second fill
        // would inherit the first one's answer.
        CaseMatch3::CantBecomeSuperForUnaligned = false;
        // The start cell is counted by the caller, as in the reference call above, which also
        // passes 1.
        int count = 1;
        g.at(si, sj).VerificationCombo(si, sj, count);
        ASSERT_EQ(count, expected) << "round " << round;
        ASSERT_EQ(CaseMatch3::CantBecomeSuperForUnaligned, expectedVeto) << "round " << round;
        std::size_t idx = 0;
        for (auto& p : g.MyArrayofCases) ASSERT_EQ(p->DansLeCombo, expectedIn[idx++]) << "round " << round;
    }
}

// All cells form one group here, so a fill that called itself for each cell could nest MaxSide *
// MaxSide calls deep.
TEST_F(ExplosionResults, BoardSizedGroupNeedsNoDeepStack) {
    std::vector<std::string> colours(BoardState::MaxSide, std::string(BoardState::MaxSide, '3'));
    BuildColours(colours);
    BoardState::Cases()->forEachCell([](CaseMatch3& c) { c.breadyforexplosion(true); });
    TestsPiecesAligne::TestAlignementX();
    EXPECT_TRUE(cell(0, 0).ChangetoMegaDeath);
    EXPECT_EQ(Marks().find('x'), std::string::npos) << "every other cell is forced";
}

}  // namespace
