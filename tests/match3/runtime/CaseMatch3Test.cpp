/*
 * Checks a cell through the two copies of its data: the record in item, shared with the plan, and
 * the input data in clickOnCase. Setters on the cell write both, while direct field writes and the
 * exchange of input data touch one, and several tests use that to make the copies differ on
 * purpose. The board-wide static checks and resets then walk the current board, and some of them
 * change marks while answering.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "match3/rules/ClickOnACase.h"
#include "match3/rules/EchangesEntreCases.h"

using match3_testing::BoardFixture;

namespace {

class CaseMatch3Test : public BoardFixture {};

// The input copy of a block holds -5 while color() answers 0. ColorValide therefore accepts the
// cell and ColorSup0 rejects it, so swapping one test for the other changes how blocks are
// treated. IsAChampi and IsNotChampi are both false here: they are not opposites.
TEST_F(CaseMatch3Test, BlockIsValidColourOnItsInputButNoPiece) {
    Build({"121 600", "131 141"});
    CaseMatch3& block = cell(0, 1);
    EXPECT_EQ(block.clickOnCase->color, -5);
    EXPECT_EQ(block.clickOnCase->type, 1);
    EXPECT_TRUE(block.clickOnCase->isABlock);
    EXPECT_TRUE(block.clickOnCase->CantBeChosen);
    EXPECT_TRUE(block.IsABloc());
    EXPECT_TRUE(block.IsBlocked());
    EXPECT_TRUE(block.ColorValide());
    EXPECT_FALSE(block.ColorSup0());
    EXPECT_FALSE(block.IsAChampi());
    EXPECT_FALSE(block.IsNotChampi());
    EXPECT_EQ(block.color(), 0);
    EXPECT_EQ(view(0, 1).sprite, 20);
    EXPECT_EQ(CaseMatch3::NombreCasesBloc(), 1);
}

TEST_F(CaseMatch3Test, SettersWriteRecordAndInputAndTheImage) {
    Build({"121 131", "141 151"});
    CaseMatch3& c = cell(0, 0);
    // Emptying a cell also hides its image, and the next setter has to bring alpha back to 255, or
    // the new piece would stay invisible.
    c.Color0_And_TypeValue(1);
    EXPECT_EQ(c.item->item_color, 0);
    EXPECT_EQ(c.clickOnCase->color, 0);
    EXPECT_EQ(c.clickOnCase->type, 1);
    EXPECT_TRUE(c.IsACaseVide());
    EXPECT_EQ(view(0, 0).alpha, 0);

    c.Color_And_Type_And_Alpha1(3, 2);
    EXPECT_EQ(c.item->item_color, 3);
    EXPECT_EQ(c.clickOnCase->type, 2);
    EXPECT_TRUE(c.IsASuperHorizontal());
    EXPECT_EQ(view(0, 0).alpha, 255);

    c.Color_And_Type_Only_And_Same_Value(4);
    EXPECT_EQ(c.color(), 4);
    EXPECT_EQ(c.type(), 4);
    EXPECT_EQ(c.clickOnCase->color, 4);

    CaseMatch3& other = cell(1, 1);
    other.clickOnCase->color = 6;  // the two copies may differ: each is copied from its own
    c.Color_And_TypeFromOtherCase(other);
    EXPECT_EQ(c.item->item_color, 5);
    EXPECT_EQ(c.clickOnCase->color, 6);

    // The cell's record is the plan's record.
    EXPECT_EQ(c.item, BoardState::Cases()->MyArray.at(0, 0));
    // Jelly is stored in the cell type of the record: value 0 becomes case_type 2, visible through
    // the plan because the record is shared.
    c.JellyType(0);
    EXPECT_EQ(BoardState::Cases()->MyArray.at(0, 0)->case_type, 2);
}

TEST_F(CaseMatch3Test, ExchangeOfInputDataLeavesRecords) {
    Build({"121 131", "141 151"});
    // Only the input side trades places. Afterwards [0, 0] reads 3 on its input but still 2 in its
    // record, so the two copies disagree until the records are dealt with as well.
    EchangesEntreCases::EchangerMesValeurs(*cell(0, 0).clickOnCase, *cell(0, 1).clickOnCase);
    EXPECT_EQ(cell(0, 0).clickOnCase->color, 3);
    EXPECT_EQ(cell(0, 1).clickOnCase->color, 2);
    EXPECT_EQ(cell(0, 0).item->item_color, 2);
    EXPECT_EQ(cell(0, 1).item->item_color, 3);
}

TEST_F(CaseMatch3Test, OnDeathSettersKeepAtMostOneMark) {
    // Starting mark (none, H, V, M), setter, value -> marks after (H V M).
    struct Case {
        char start, setter;
        bool v;
        const char* after;
    };
    // The line marks H and V cancel against a different mark: V on H, or H on M, leaves nothing. M
    // replaces H instead, and repeating H keeps it. Passing false clears whatever was there, even
    // another setter's mark, as V then M false shows.
    const Case cases[] = {
        {'-', 'H', true, "H"}, {'-', 'V', true, "V"}, {'-', 'M', true, "M"},   {'M', 'H', true, ""},
        {'M', 'V', true, ""},  {'V', 'H', true, ""},  {'H', 'V', true, ""},    {'H', 'H', true, "H"},
        {'H', 'M', true, "M"}, {'V', 'M', false, ""}, {'H', 'H', false, ""},
    };
    Build({"121 131", "141 151"});
    CaseMatch3& c = cell(0, 0);
    for (const auto& k : cases) {
        c.WontChangeAnymore();
        // Writing the fields directly gives the exact starting mark without running the setters'
        // own rules. All three are assigned, so nothing carries over from the previous case.
        c.ChangetoHoriDeath = k.start == 'H';
        c.ChangetoVertiDeath = k.start == 'V';
        c.ChangetoMegaDeath = k.start == 'M';
        if (k.setter == 'H') c.HastoChangeApresSamortHori(k.v);
        if (k.setter == 'V') c.HastoChangeApresSamortVerti(k.v);
        if (k.setter == 'M') c.HastoChangeApresSamortMega(k.v);
        std::string got;
        if (c.ChangetoHoriDeath) got += 'H';
        if (c.ChangetoVertiDeath) got += 'V';
        if (c.ChangetoMegaDeath) got += 'M';
        EXPECT_EQ(got, k.after) << k.start << " then " << k.setter << " " << k.v;
        EXPECT_EQ(c.HasSomethingToChangeWhenIDie(), !got.empty());
    }
}

// The check repairs as it answers. A call clears at most one falling mark that has no running fall
// behind it, in line order: the first takes [0, 1], the second [1, 0]. It still returns false on
// the call that clears, so a caller must ask again on a later step.
TEST_F(CaseMatch3Test, StaleFallingMarkIsClearedOnePerCall) {
    Build({"121 131", "141 151"});
    cell(0, 1).InAnimFalling = true;
    cell(1, 0).InAnimFalling = true;
    cell(1, 1).InAnimFalling = true;
    cell(1, 1).TweeningChute = true;  // really falling
    EXPECT_FALSE(CaseMatch3::CheckIfNoneareFalling());
    EXPECT_FALSE(cell(0, 1).InAnimFalling);
    EXPECT_TRUE(cell(1, 0).InAnimFalling);
    EXPECT_FALSE(CaseMatch3::CheckIfNoneareFalling());
    EXPECT_FALSE(cell(1, 0).InAnimFalling);
    EXPECT_FALSE(CaseMatch3::CheckIfNoneareFalling());
    EXPECT_TRUE(cell(1, 1).InAnimFalling) << "a running fall is never cleared";
    cell(1, 1).TweeningChute = false;
    cell(1, 1).TombeRecement = true;
    EXPECT_FALSE(CaseMatch3::CheckIfNoneareFalling());
    cell(1, 1).clickOnCase->color = 0;  // an empty cell's mark does not count
    EXPECT_TRUE(CaseMatch3::CheckIfNoneareFalling());
}

TEST_F(CaseMatch3Test, BoardQueriesCountAndAnswerWithoutABoard) {
    // Before a board is built, counts are 0 and both "none are" checks answer true, so waiting
    // code is not held up. The reset must simply return.
    EXPECT_EQ(CaseMatch3::NombreCasesPink(), 0);
    EXPECT_EQ(CaseMatch3::RecupeNombrePiecesDuneCouleur(2), 0);
    EXPECT_FALSE(CaseMatch3::HasAMega());
    EXPECT_TRUE(CaseMatch3::CheckIfNoneareExploding());
    EXPECT_TRUE(CaseMatch3::CheckIfNoneareFalling());
    CaseMatch3::ReinitializeAllCases();

    // The digits are cell type, colour and piece type. Cell type 2 is pink (221, 251) and 5 is
    // green (521), colour 2 appears in 221 and 521, and the 4 that ends 134 makes the Mega.
    Build({"221 521 134", "251 600 100"});
    EXPECT_EQ(CaseMatch3::NombreCasesPink(), 2);
    EXPECT_EQ(CaseMatch3::NombreCasesGreen(), 1);
    EXPECT_EQ(CaseMatch3::RecupeNombrePiecesDuneCouleur(2), 2);
    EXPECT_EQ(CaseMatch3::RecupeNombrePiecesDuneCouleur(0), 2) << "the block and the empty cell";
    EXPECT_TRUE(CaseMatch3::bHasAPieceOf(5));
    EXPECT_FALSE(CaseMatch3::bHasAPieceOf(6));
    EXPECT_TRUE(CaseMatch3::HasAMega());
    EXPECT_TRUE(CaseMatch3::CheckIfNoneareExploding());
    // The marked cell is the empty one, "100". An explosion mark counts there, unlike a falling
    // mark.
    cell(1, 2).breadyforexplosionForced(true);
    EXPECT_FALSE(CaseMatch3::CheckIfNoneareExploding());
}

TEST_F(CaseMatch3Test, EachResetClearsItsOwnMarks) {
    Build({"121 131", "141 151"});
    // Sets marks from every group, and is run again before each reset, so a mark found cleared was
    // cleared by that reset and not by the one before.
    auto markAll = [](CaseMatch3& c) {
        c.CaseIsReadyToExplose(true);
        c.CaseIsReadyToBecome(true);
        c.ChangetoHoriDeath = true;
        c.TombeRecement = true;
        c.ChampiCantChange = true;
        c.InAnimFalling = true;
        c.IsAchampiJustToAffiche = true;
        c.DansLeCombo = true;
        c.HaveBeenTested = true;
        c.bCantChangeStateToSuper(true);
        c.CantChangeForUnaligned = true;
    };
    CaseMatch3& c = cell(0, 1);

    markAll(c);
    CaseMatch3::ReinitializeAllCases();
    EXPECT_FALSE(c.GonnaChangeOrExplose() || c.HasSomethingToChangeWhenIDie() || c.TombeRecement || c.ChampiCantChange);
    EXPECT_TRUE(c.InAnimFalling && c.DansLeCombo && c.HaveBeenTested && c.CantChangeForUnaligned);

    markAll(c);
    CaseMatch3::ArretezTousDeTomber();
    EXPECT_FALSE(c.InAnimFalling || c.breadyforexplosionOrExplosionForcee() || c.IsAchampiJustToAffiche);
    EXPECT_TRUE(c.CaseIsReadyToBecome() && c.ChangetoHoriDeath && c.TombeRecement);

    markAll(c);
    // Despite its name this one clears DansLeCombo and leaves HaveBeenTested standing.
    // ReinitTested clears both, along with the two marks that forbid a change.
    CaseMatch3::ReinitAllTested();
    EXPECT_FALSE(c.DansLeCombo);
    EXPECT_TRUE(c.HaveBeenTested);

    markAll(c);
    CaseMatch3::ReinitTested();
    EXPECT_FALSE(c.HaveBeenTested || c.bCantChangeStateToSuper() || c.CantChangeForUnaligned || c.DansLeCombo);
    EXPECT_TRUE(c.breadyforexplosion() && c.ChangetoHoriDeath);
}

TEST_F(CaseMatch3Test, PositionSwapAndGlow) {
    Build({"121 131 141", "151 161 121"});
    CaseMatch3& corner = cell(1, 2);
    EXPECT_TRUE(corner.iSup0() && corner.jSup0());
    EXPECT_FALSE(corner.iInfMax() || corner.jInfMax());
    EXPECT_TRUE(cell(0, 0).iInfMax() && cell(0, 0).jInfMax());

    ClickOnACase::SetSwap(1, 2, 1, 1);
    EXPECT_FALSE(ClickOnACase::SlideVertical);
    EXPECT_TRUE(cell(1, 1).IsAMovedByPlayer() && cell(1, 2).IsAMovedByPlayer());
    EXPECT_FALSE(cell(0, 2).IsAMovedByPlayer());

    cell(0, 1).GlowEffect(true);
    EXPECT_TRUE(cell(0, 1).clickOnCase->ChildAff);
    EXPECT_TRUE(view(0, 1).glow);
    EXPECT_EQ(cell(0, 1).ToString(), "i : 0 j : 1 color : 3 Jelly : -1");
}

TEST(ClickOnACase, SpriteIndexOfEveryPiece) {
    struct Case {
        int color, type, caseType, index;
    };
    // The rows for colours 2, 3 and 6 on ordinary cells follow (colour - 1) * 3 + type: 3/2 gives
    // 6 + 2 = 8 and 6/3 gives 15 + 3 = 18. Colour 1 has its own indexes, 0 for type 1 and 3 for
    // type 4. Values outside the known ranges, such as colour 7 or type 9, fall back to 0.
    const Case cases[] = {
        {0, 0, 1, 0},  {0, 0, 6, 0},  {2, 1, 6, 20}, {1, 1, 1, 0},  {1, 4, 1, 3},   {2, 1, 1, 4},
        {3, 2, 2, 8},  {6, 3, 1, 18}, {19, 1, 1, 19}, {0, 1, 1, 0}, {-5, 1, 1, 0}, {7, 1, 1, 0},
        {6, 9, 1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClickOnACase::whatsmypiece(c.color, c.type, c.caseType), c.index)
            << c.color << "/" << c.type << "/" << c.caseType;
    }
}

}  // namespace
