/*
 * Builds boards from plans written as three-digit cells and checks what the build leaves behind:
 * the views made and their coordinates, the cell records, the fit to the screen and the static
 * game state. A test sets the plan before it calls Build, then inspects the result. Grid,
 * countdown, selection, pending jelly and hooks are static and outlive a screen, so the later
 * tests pin down which of them a rebuild keeps and which a new screen clears. Where timing
 * matters, the test advances the engine itself by frames or seconds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "BoardHostFixture.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/rules/ClickOnACase.h"
#include "match3/rules/JellyGestion.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/Match3SceneLifetime.h"
#include "match3/view/Match3View.h"
#include "match3/view/Match3ViewElements.h"
#include "match3/view/MenuDefilantVertical.h"
#include "platform/Engine.h"

namespace m3host {
namespace {

using platform::ui::RectTransform;

class CreationTableauTest : public BoardHostFixture {};

// Every kind of cell a plan holds: pink and green jelly, ice and prison over
// specials, a block, mushroom and gift Megas, an empty cell, case-0 cells.
const std::vector<std::string> kEveryKind = {
    "221 131 312 413 600",
    "114 524 534 100 221",
    "521 521 021 241 261",
    "111 161 151 001 221",
};

// Compares the whole board as text, so a change in one cell's template, overlay, jelly or corner
// shows up as a difference in the dump.
TEST_F(CreationTableauTest, TheBuiltBoardShowsThePlan) {
    SetPlan(kEveryKind);
    Build();
    // In a code the first digit gives the ground or overlay, the second the colour and the third
    // the type: 312 is ice over Item_1_2, 524 is green jelly under a type 4 piece. A corner is
    // drawn in a cell without jelly where two touching neighbours and the diagonal between them
    // share a colour: [1, 0] has green at [1, 1], [2, 0] and [2, 1], hence its G in the third
    // place, the lower right.
    EXPECT_EQ(Dump(),
              "cells:\n"
              "221=Item_2_1 131=Item_3_1 312=Item_1_2+glace 413=Item_1_3+prison 600=block\n"
              "114=Item_1_4 524=Item_X_4 534=Item_X_4 100=Item_1_1~ 221=Item_2_1\n"
              "521=Item_2_1 521=Item_2_1 021=Item_2_1 241=Item_4_1 261=Item_6_1\n"
              "111=Item_1_1 161=Item_6_1 151=Item_5_1 001=Item_1_1~ 221=Item_2_1\n"
              "jelly:\n"
              "P....\n"
              ".GG.P\n"
              "GG.PP\n"
              "....P\n"
              "corners:\n"
              ".... .... .... .... ....\n"
              "..G. .... .... ..P. ....\n"
              ".... .... .G.. .... ....\n"
              ".... .... .... P... ....\n");
    BoardGrid& b = *BoardState::Cases();
    // The cells take the plan's very records; a block has a cell but no piece.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 5; ++j) EXPECT_EQ(b.at(i, j).item, ModelPartieMatch3::plan[i * 5 + j]);
    // The piece array keeps a null here, so code walking MyArrayofPieces has to expect holes where
    // blocks stand.
    EXPECT_EQ(b.MyArrayofPieces.at(0, 4), nullptr);
    EXPECT_EQ(view(0, 4).sprite, 20);
    EXPECT_TRUE(b.at(0, 4).clickOnCase->isABlock);
    EXPECT_EQ(b.at(0, 4).clickOnCase->color, ClickOnACase::BlockColor);
    // Ice and prison keep their piece under the overlay and cannot be chosen.
    EXPECT_TRUE(b.at(0, 2).clickOnCase->isafrozen);
    EXPECT_TRUE(b.at(0, 3).clickOnCase->isaprison);
    EXPECT_TRUE(b.at(0, 2).clickOnCase->CantBeChosen);
    // The prison came from 413: the special type 3 stays in the record while the piece is locked.
    EXPECT_EQ(b.at(0, 3).item->item_type, 3);
    // After a successful build the loop may run at once, with no action counted as under way.
    EXPECT_TRUE(BoardState::CanUpdate);
    EXPECT_FALSE(BoardState::AtLeastOneAction);
    EXPECT_TRUE(JellyGestion::IsInitialized);
}

TEST_F(CreationTableauTest, PiecesTilesBlocksAndOverlaysStandOnTheirGrid) {
    SetPlan(kEveryKind);
    Build();
    // The counters double as plan indexes: views are recorded in creation order, so the nth floor
    // belongs to row n / 5 and column n % 5. Creating tiles in another order would fail the
    // coordinates below.
    int floors = 0, jellies = 0;
    for (const auto& m : views->made) {
        if (m.what.rfind("floor", 0) == 0) {
            // Floor tiles in plan order: [i, j] at (100 j + 10, -10 - 100 i), dark when i + j is odd.
            const int i = floors / 5, j = floors % 5;
            EXPECT_EQ(m.what, (i + j) % 2 ? "floor dark" : "floor light");
            EXPECT_FLOAT_EQ(m.x, 100.0f * j + 10);
            EXPECT_FLOAT_EQ(m.y, -10 - 100.0f * i);
            ++floors;
        } else if (m.what == "jelly") {
            const int i = jellies / 5, j = jellies % 5;
            EXPECT_FLOAT_EQ(m.x, 267 + 100.0f * j);
            EXPECT_FLOAT_EQ(m.y, -35 - 100.0f * i);
            ++jellies;
        } else if (m.what.rfind("overlay", 0) == 0) {
            // Unlike floors and jellies, an overlay has the same offset whatever cell it covers;
            // the row and column play no part in it.
            EXPECT_FLOAT_EQ(m.x, 10);
            EXPECT_FLOAT_EQ(m.y, -10);
        }
    }
    // Without these counts the loop would pass on an empty list. Jelly views number 20 as well,
    // one per cell of the 4 x 5 board, although the plan shows jelly in only nine cells.
    EXPECT_EQ(floors, 20);
    EXPECT_EQ(jellies, 20);
    // Pieces at (100 co + 257.3001, -24.55008 - 100 li); the block 11.2 right and 10.45 below.
    const auto p = CreationTableau::GetPositionPiece(3, 2);
    // Arguments are row, then column: row 3, column 2 gives x = 200 + 257.3001 and y = -24.55008 -
    // 300.
    EXPECT_NEAR(p.x, 457.3001f, 1e-3);
    EXPECT_NEAR(p.y, -324.55008f, 1e-3);
    EXPECT_NEAR(view(3, 2).x, p.x, 1e-3);
    EXPECT_NEAR(view(3, 2).y, p.y, 1e-3);
    EXPECT_NEAR(view(0, 4).x, CreationTableau::GetPositionPiece(0, 4).x + 11.1999f, 1e-3);
    EXPECT_NEAR(view(0, 4).y, CreationTableau::GetPositionPiece(0, 4).y - 10.44992f, 1e-3);
    // The frame follows the board.
    EXPECT_FLOAT_EQ(RectTransform::of(*cadre).sizeDelta().x, 520);
    // The frame is 100 per cell plus 20: 5 columns make 520 and 4 rows make 420.
    EXPECT_FLOAT_EQ(RectTransform::of(*cadre).sizeDelta().y, 420);
}

// Colour 0 is named as colour 1, and type 0 falls back to Item_1_1 whatever the colour, so {3, 0}
// does not give Item_3_1. Type 4 has its own template for colour 1 and shares Item_X_4 in the
// other colours tried.
TEST_F(CreationTableauTest, TemplateNames) {
    struct Case {
        int colour, type;
        const char* name;
    } cases[] = {{0, 1, "Item_1_1"}, {3, 0, "Item_1_1"}, {3, 2, "Item_3_2"}, {6, 3, "Item_6_3"},
                 {1, 4, "Item_1_4"}, {2, 4, "Item_X_4"}, {6, 4, "Item_X_4"}, {1, 1, "Item_1_1"}};
    for (const auto& c : cases) EXPECT_EQ(CreationTableau::NomDuModele(c.colour, c.type), c.name) << c.colour << c.type;
}

TEST_F(CreationTableauTest, TheBoardFitsAndCentresOnPortraitScreens) {
    struct Case {
        int screenW, screenH, rows, cols;
        float scaleMax;
    } cases[] = {
        {768, 1024, 5, 5, 1}, {768, 1024, 9, 9, 1}, {1080, 1920, 5, 5, 1},
        {1080, 1920, 9, 7, 1}, {1080, 1920, 6, 6, 0.5f},
    };
    auto* target = engine().createObject("CestGGTarget");
    Match3ViewElements::CestGGTarget = &RectTransform::of(*target);
    // The 33 is a marker: the build moves this target along x alone, so y must still read 33 after
    // each case.
    RectTransform::of(*target).setAnchoredPosition({0, 33});
    for (const auto& c : cases) {
        platform::ui::Screen::setSize(c.screenW, c.screenH);
        hudScaler->setMatchWidthOrHeight(0.3f);
        Match3View::ScaleMax = c.scaleMax;
        SetPlainPlan(c.rows, c.cols);
        Build();
        // The expected fit is worked out again from the canvas size found after the build, less
        // the top and bottom insets, so the cases need no scale written by hand.
        const auto canvasRect = RectTransform::of(*canvasX2).rect();
        const float W = canvasRect.width, H = canvasRect.height - TopInset - BottomInset;
        const float a = 100.0f * c.cols + 20, b = 100.0f * c.rows + 20;
        // The 860 is eight cells plus the margin of 20. A 5 x 5 board measures 520 and is still
        // divided as 860, so small boards do not get oversized cells; 9 rows measure 920 and use
        // their real size. The last case has ScaleMax at 0.5, which caps the result further.
        const float s = std::min({c.scaleMax, W / std::max(860.0f, a), H / std::max(860.0f, b), 1.0f});
        const auto& pl = RectTransform::of(*placement);
        SCOPED_TRACE(testing::Message() << c.screenW << "x" << c.screenH << " board " << c.rows << "x" << c.cols);
        EXPECT_NEAR(pl.localScale().x, s, 1e-5);
        EXPECT_NEAR(MenuDefilantVertical::ScaleMaxPlateau, s, 1e-5);
        EXPECT_NEAR(pl.anchoredPosition().x, (W - a * s) / 2, 1e-3);
        EXPECT_NEAR(pl.anchoredPosition().y, -((H - b * s) / 2 + TopInset), 1e-3);
        // The side margin left beside the scaled board, less 28, is divided by s to express it in
        // the board's own units, since the placement is scaled by s.
        EXPECT_NEAR(CreationTableau::DecalFXChampi, ((W - s * a) / 2 - 28) / s, 1e-3);
        EXPECT_NEAR(CreationTableau::DecalFXChampiY, ((H - 280 - s * b) / 2 + 150) / s, 1e-3);
        EXPECT_FLOAT_EQ(boardScaler->matchWidthOrHeight(), 0.3f);
        // For 5 columns this is 520 / 2 - 47.5 = 212.5.
        EXPECT_FLOAT_EQ(RectTransform::of(*target).anchoredPosition().x, a / 2 - 47.5f);
        EXPECT_FLOAT_EQ(RectTransform::of(*target).anchoredPosition().y, 33);
    }
    // A board below eight cells is scaled as an eight-cell one, never above 1.
    EXPECT_LE(RectTransform::of(*placement).localScale().x, 1.0f);
    // Both settings are static and would carry over into the next test.
    Match3View::ScaleMax = 1;
    platform::ui::Screen::setSize(768, 1024);
}

TEST_F(CreationTableauTest, AnUnlaidCanvasKeepsTheLastFitting) {
    SetPlainPlan(5, 5);
    Build();
    const auto before = RectTransform::of(*placement).localScale();
    RectTransform::of(*parent).setOffsetMax({0, -2000});  // no height left
    // With a negative height the fit has no meaningful result, so the call must leave the
    // placement as it was. The comparison is exact because the old scale is kept, not recomputed.
    tableau->MajScale();
    EXPECT_EQ(RectTransform::of(*placement).localScale().x, before.x);
    EXPECT_TRUE(std::isfinite(CreationTableau::DecalFXChampi));
}

TEST_F(CreationTableauTest, ARebuildRaisesTheGenerationKeepsTheCountdownAndStartsWithNoPendingJelly) {
    SetPlan(kEveryKind);
    BoardGrid& first = Build();
    // The number is copied before the second build, so the comparison does not depend on what
    // becomes of the first grid.
    const auto gen = first.generation();
    ClickOnACase::ChosenOne = {true, 1, 1, gen};
    BoardState::Actualdelaibeforenextaction = 1.25f;
    BoardState::HavetotestChute = true;
    JellyGestion::SetPending(1, 1, JellyGestion::Pink);
    JellyGestion::SetPending(2, 3, JellyGestion::Empty);
    ASSERT_EQ(JellyGestion::Pending(1, 1), JellyGestion::Pink);
    auto* oldView = &view(1, 1);

    // With an unchanged size, a reset that happened only when the arrays are resized would go
    // unnoticed in play; here it would leave the two pending jellies behind.
    SetPlan(kEveryKind);  // the same size again
    BoardGrid& second = Build();
    EXPECT_EQ(second.generation(), gen + 1);
    EXPECT_FLOAT_EQ(BoardState::Actualdelaibeforenextaction, 1.25f);
    EXPECT_TRUE(BoardState::HavetotestChute);
    for (int v : JellyGestion::MyJelliestype()) EXPECT_EQ(v, JellyGestion::NothingPending);
    EXPECT_NE(&view(1, 1), oldView);
    // The selection of the old board names no cell of this one.
    EXPECT_NE(ClickOnACase::ChosenOne.generation, second.generation());
    EXPECT_TRUE(BoardState::CanUpdate);
}

TEST_F(CreationTableauTest, ARefusedPlanKeepsTheBoardAndLeavesTheLoopStopped) {
    SetPlainPlan(5, 5);
    BoardGrid& first = Build();
    ModelPartieMatch3::lignes = 21;  // outside the allowed sides
    // A refusal returns false and keeps the old grid in place, but the loop stays stopped: a
    // caller that ignores the result has a board that no longer updates.
    EXPECT_FALSE(tableau->InitializeM3());
    EXPECT_EQ(BoardState::Cases(), &first);
    EXPECT_FALSE(BoardState::CanUpdate);
}

TEST_F(CreationTableauTest, AStartingScreenForgetsEverythingOfThePreviousOne) {
    SetPlan(kEveryKind);
    Build();
    ClickOnACase::SetSwap(1, 1, 1, 2);
    ClickOnACase::ChosenOne = {true, 1, 1, BoardState::Generation()};
    // The delegates are kept in locals because the checks below compare the hooks with them by
    // equality.
    const auto oldDestruction = platform::Delegate<bool>::lambda([](bool) {});
    const auto oldForced = platform::Callback::lambda([] {});
    BoardState::DestructionAlignementsHook = oldDestruction;
    BoardState::GestionDesExplosionsforceesHook = oldForced;
    ControllerM3::_isWin = ControllerM3::CantFallAnymore = ControllerM3::FeedCombo8 = true;
    // The last screen's win and view steps, which must never run on the next one.
    int anciens = 0;
    // The lambdas hold a reference to a local of this test, so they must be out of the hooks
    // before it returns.
    ControllerM3::JaugePartieCompleteHook = platform::Callback::lambda([&] { ++anciens; });
    ControllerM3::UpdateMyViewHook = platform::Delegate<bool>::lambda([&](bool) { ++anciens; });
    ControllerM3::JaugePartieComplete();
    ASSERT_EQ(anciens, 1) << "the screen's own step runs while it lives";
    ControllerM3::NouveauNiveau = 4;
    BoardState::Actualdelaibeforenextaction = 3;

    engine().destroyImmediate(canvas);
    auto* next = engine().createObject("Canvas");
    next->addComponent<CreationTableau>()->delaibeforenextactionEditor = 0.45f;
    // One frame lets the new component start, which is when the statics of the last screen are
    // cleared and its own hooks installed.
    frames(1);
    EXPECT_EQ(BoardState::Cases(), nullptr);
    // The swap set above adds up to 5, so a zero sum means the four coordinates were cleared.
    EXPECT_EQ(ClickOnACase::i1 + ClickOnACase::j1 + ClickOnACase::i2 + ClickOnACase::j2, 0);
    EXPECT_FALSE(ClickOnACase::ChosenOne.selected);
    // The previous screen's steps are gone; the new board manager installs its own.
    EXPECT_FALSE(BoardState::DestructionAlignementsHook == oldDestruction);
    EXPECT_FALSE(BoardState::GestionDesExplosionsforceesHook == oldForced);
    EXPECT_TRUE(BoardState::DestructionAlignementsHook ==
                platform::Delegate<bool>::bindStatic<&CreationTableau::DestructionAlignements>());
    EXPECT_TRUE(BoardState::GestionDesExplosionsforceesHook ==
                platform::Callback::bindStatic<&CreationTableau::GestionDesExplosionsforcees>());
    EXPECT_FALSE(ControllerM3::_isWin || ControllerM3::CantFallAnymore || ControllerM3::FeedCombo8);
    EXPECT_TRUE(ControllerM3::JaugePartieCompleteHook.isNull());
    ControllerM3::JaugePartieComplete();
    ControllerM3::UpdateMyView(true);
    EXPECT_EQ(anciens, 1) << "a full board or a view refresh asked now runs nothing of the last screen";
    EXPECT_EQ(ControllerM3::NouveauNiveau, 4);  // the lost-level replay's, kept
    EXPECT_EQ(JellyGestion::MyJelliestype().rows(), 0);
    EXPECT_FALSE(JellyGestion::IsInitialized);
    EXPECT_FLOAT_EQ(BoardState::Actualdelaibeforenextaction, 0);
    EXPECT_FLOAT_EQ(BoardState::delaibeforenextaction, 0.45f);  // the scene's value
    EXPECT_NE(Match3SceneLifetime::Current(), nullptr);
}

TEST_F(CreationTableauTest, TheWinPollReportsAFullBoardEverySecondWhileTheScreenLives) {
    SetPlan({"221 231", "231 221"});  // all pink, nothing to match
    int reports = 0;
    ControllerM3::JaugePartieCompleteHook = platform::Callback::lambda([&] { ++reports; });
    Build();
    EXPECT_EQ(reports, 0);  // the build's own poll runs before the board is marked built
    // The polls fall at 1 and 2 seconds; the extra 0.05 keeps the second one clear of rounding.
    engine().runFor(2.05);
    EXPECT_EQ(reports, 2);
    BoardState::bCanAct = false;  // a move under way: the board stays busy
    // The countdown of 5 outlasts the second run below, so the board cannot become free before the
    // check.
    BoardState::Actualdelaibeforenextaction = 5;
    engine().runFor(1.0);
    EXPECT_EQ(reports, 2);
    BoardState::bCanAct = true;
    engine().destroy(canvas);
    engine().runFor(3.0);
    EXPECT_EQ(reports, 2);
}

}  // namespace
}  // namespace m3host
