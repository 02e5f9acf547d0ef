/*
 * Drives taps, drags and swaps through a loaded level and checks the selection, the pieces, the
 * move count and the sounds. A tap either changes ClickOnACase::ChosenOne or, on a neighbour of
 * the selected piece, tries a swap; the level then has to be stepped for the consequences to play
 * out. Selection, locks and debug modes are statics shared by the whole game, so tests and table
 * rows undo what they set before going on. The tests count on a start of 20 moves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "LevelFixture.h"
#include "match3/rules/ClickOnACase.h"
#include "match3/runtime/CreationTableau.h"
#include "match3/view/FondVitre.h"
#include "match3/view/IconeSelection.h"

namespace m3level {
namespace {

using BS = BoardState;

class PieceInputTest : public LevelFixture {
protected:
    void SetUp() override {
        Load(kThreeInARow);
        level->RunFor(0.5);
        // Sounds made while the level starts are dropped, so each test sees only those its own
        // input causes.
        sounds.clear();
    }
    bool selectedAt(int i, int j) {
        const auto& s = ClickOnACase::ChosenOne;
        return s.selected && s.i == i && s.j == j;
    }
    bool nothingSelected() { return !ClickOnACase::ChosenOne.selected; }
};

TEST_F(PieceInputTest, TapStateTable) {
    struct Case {
        const char* name;
        int first[2];   // tapped first (or -1: nothing selected)
        int second[2];  // tapped next
        const char* outcome;
        bool secondEmpty = false;
    };
    // The rows share one board, so the row that really swaps comes last. (3,1) and (4,1) are
    // neighbours: there, only the empty colour keeps the tap from trying a swap.
    const Case cases[] = {
        {"select", {-1, -1}, {0, 0}, "selected 0 0"},
        {"same piece deselects", {0, 0}, {0, 0}, "none"},
        {"diagonal moves the selection", {0, 0}, {1, 1}, "selected 1 1"},
        {"far moves the selection", {0, 0}, {3, 4}, "selected 3 4"},
        {"empty cell keeps the selection", {3, 1}, {4, 1}, "selected 3 1", true},
        {"empty cell with nothing selected", {-1, -1}, {4, 1}, "none", true},
        {"neighbour tries the swap", {1, 2}, {2, 2}, "swapped"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.first[0] >= 0) level->Tap(c.first[0], c.first[1]);
        CaseMatch3& target = cell(c.second[0], c.second[1]);
        const int colour = target.color();
        if (c.secondEmpty) target.color(0);
        // Taken after the cell is emptied, so that the emptying itself does not read as a swap.
        const std::string before = level->Pieces();
        level->Tap(c.second[0], c.second[1]);
        std::string got = "none";
        if (ClickOnACase::ChosenOne.selected)
            got = "selected " + std::to_string(ClickOnACase::ChosenOne.i) + " " +
                  std::to_string(ClickOnACase::ChosenOne.j);
        // Compared before the colour is put back below; the other way round, the restored colour
        // would count as a swap.
        if (level->Pieces() != before) got = "swapped";
        if (c.secondEmpty) target.color(colour);
        EXPECT_EQ(got, c.outcome);
        if (got == "selected 0 0") { EXPECT_EQ(IconeSelection::Index.x, 0); }
        // With nothing selected, the selection marker is parked at x 10000.
        if (got == "none") { EXPECT_EQ(IconeSelection::Index.x, 10000); }
        // Back to nothing selected for the next case.
        if (ClickOnACase::ChosenOne.selected) level->Tap(ClickOnACase::ChosenOne.i, ClickOnACase::ChosenOne.j);
        // A swap leaves matches and falls running; the next row needs a board at rest that takes
        // input.
        level->RunUntilSettled(5);
    }
    EXPECT_EQ(level->movesEnded, 1);
}

TEST_F(PieceInputTest, EveryRefusalLeavesTheBoardAndTheSelectionAlone) {
    struct Flag {
        const char* name;
        // A plain function pointer is enough because these lambdas capture nothing.
        void (*set)(bool);
    };
    const Flag flags[] = {
        {"input locked", [](bool on) { BS::bCanAct = !on; }},
        {"paused", [](bool on) { ControllerM3::InPause = on; }},
        {"glass still idle", [](bool on) { FondVitre::NoLevels = on; }},
        {"help plays", [](bool on) { BS::PlayingTuto = on; }},
        {"piggy payout", [](bool on) { ControllerM3::BlockControlsForCagnotteEnCour = on; }},
        {"no move left", [](bool on) { ModelPartieMatch3::SetMove(on ? 0 : 20); }},
    };
    for (const auto& f : flags) {
        SCOPED_TRACE(f.name);
        const std::string before = level->Pieces();
        // Refused with nothing selected, and with a selection made before.
        f.set(true);
        level->Tap(1, 2);
        EXPECT_TRUE(nothingSelected());
        f.set(false);
        level->Tap(1, 2);
        f.set(true);
        // (1,2) to (2,2) is the swap that succeeds in the tap table, so here the flag alone can be
        // what stops it.
        level->Tap(2, 2);
        EXPECT_TRUE(selectedAt(1, 2));
        EXPECT_EQ(level->Pieces(), before);
        EXPECT_TRUE(sounds.empty());
        // Lowered before the count is read, since the last flag works by setting the moves to 0
        // and puts back 20 here. The closing tap must be accepted too, as it deselects (1,2) for
        // the next flag.
        f.set(false);
        EXPECT_EQ(ModelPartieMatch3::Move(), 20);
        level->Tap(1, 2);
    }
    // A piece under ice cannot be chosen.
    cell(0, 0).clickOnCase->CantBeChosen = true;
    level->Tap(0, 0);
    EXPECT_TRUE(nothingSelected());
}

TEST_F(PieceInputTest, TouchingTheSelectedPieceWhileBusyDeselectsAndUnlocks) {
    level->Tap(0, 0);
    // A pending delay makes the next step lock the input. Other taps are refused while locked, but
    // one on the selected piece still gets through.
    BS::Actualdelaibeforenextaction = 1;
    level->Step();
    EXPECT_FALSE(BS::bCanAct);
    level->Tap(0, 0);
    EXPECT_TRUE(nothingSelected());
    EXPECT_TRUE(BS::bCanAct);
    level->Step();  // the loop locks again while busy
    EXPECT_FALSE(BS::bCanAct);
}

TEST_F(PieceInputTest, ADragTriesExactlyOneSwap) {
    level->Drag(1, 2, 2, 2);
    EXPECT_EQ(ModelPartieMatch3::Move(), 19);
    // Entering more pieces in the same drag does nothing.
    cell(2, 3).clickOnCase->OnPointerEnter();
    cell(1, 3).clickOnCase->OnPointerEnter();
    EXPECT_TRUE(nothingSelected());
    EXPECT_EQ(ModelPartieMatch3::Move(), 19);
    // movesEnded is read only once the board has settled, because the move ends after its matches
    // have played out, not at the swap.
    ASSERT_GT(level->RunUntilSettled(5), 0);
    EXPECT_EQ(level->movesEnded, 1);
}

TEST_F(PieceInputTest, ARefusedSwapBouncesAndChangesNothing) {
    const std::string pieces = level->Pieces();
    level->Swap(0, 0, 0, 1);
    EXPECT_EQ(level->Pieces(), pieces);
    // The refusal sets its delay at once, before any step; the one-second run below outlasts it,
    // so input is open again by then.
    EXPECT_GE(BS::Actualdelaibeforenextaction, 0.4f);
    EXPECT_EQ(ModelPartieMatch3::Move(), 20);
    EXPECT_EQ(sounds, std::vector<int>{2});
    EXPECT_TRUE(nothingSelected());
    level->RunFor(1);
    EXPECT_EQ(level->Pieces(), pieces);
    EXPECT_EQ(level->movesEnded, 0);
    EXPECT_TRUE(BS::bCanAct);
    // Both views went to the other cell and back home.
    auto& v = static_cast<RecordingPieceView&>(*cell(0, 0).MyGo);
    const auto home = CreationTableau::GetPositionPiece(0, 0);
    EXPECT_FLOAT_EQ(v.x, home.x);
    EXPECT_FLOAT_EQ(v.y, home.y);
}

TEST_F(PieceInputTest, AnEmptiedLookingPieceIsShownAgainAtTheNextFixedStep) {
    auto& k = *cell(0, 0).clickOnCase;
    // The cast is unchecked and relies on the level fixture giving its pieces RecordingPieceView
    // views.
    auto& v = static_cast<RecordingPieceView&>(*cell(0, 0).MyGo);
    v.alpha = 0.05f;
    k.breadyToBecomeSuper = true;
    // Just long enough for one fixed step, which restores the alpha and the sprite and drops the
    // pending mark.
    level->Step(0.021);
    EXPECT_FLOAT_EQ(v.alpha, 255);
    EXPECT_EQ(v.sprite, ClickOnACase::whatsmypiece(4, 1, 1));
    EXPECT_FALSE(k.breadyToBecomeSuper);
}

}  // namespace
}  // namespace m3level

namespace m3level {
namespace {

// The debug click modes, turned on as a debugging tool does: a touch applies
// the mode to the touched cell, selects nothing and spends no move; Reinit
// clears the six editing modes.
TEST_F(PieceInputTest, DebugClickModesApplyToTheTouchedCellInsteadOfPlaying) {
    struct Cas {
        const char* nom;
        bool* mode;
        // std::function rather than a function pointer, because the "print" row captures the
        // fixture to read its log.
        std::function<bool(CaseMatch3&)> attendu;
    };
    // All rows hit the same cell, so order counts: the jelly goes 1, -1, 0 and the type Mega, then
    // 2 or 3. Each expected value differs from the one the row before it left, so a mode that does
    // nothing is noticed.
    const Cas cas[] = {
        {"kill", &ClickOnACase::ClickToKill, [](CaseMatch3& c) { return c.breadyforexplosionForced(); }},
        {"green", &ClickOnACase::ClickToJellyGreen, [](CaseMatch3& c) { return c.JellyType() == 1; }},
        {"empty", &ClickOnACase::ClickToJellyEmpty, [](CaseMatch3& c) { return c.JellyType() == -1; }},
        {"pink", &ClickOnACase::ClickToJellyPink, [](CaseMatch3& c) { return c.JellyType() == 0; }},
        {"mega", &ClickOnACase::ClickToCreateMega, [](CaseMatch3& c) { return c.type() == ModelItemM3::Mega; }},
        {"line clearer", &ClickOnACase::ClickToCreateSuper, [](CaseMatch3& c) { return c.type() == 2 || c.type() == 3; }},
        {"print", &ClickOnACase::PrintCase, [this](CaseMatch3&) { return log().contains("cell [3, 3]"); }},
    };
    const int coups = ModelPartieMatch3::Move();
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        *c.mode = true;
        level->Tap(3, 3);
        // Checked before any step, while the forced explosion mark from "kill" is still on the
        // cell.
        EXPECT_TRUE(c.attendu(cell(3, 3)));
        EXPECT_TRUE(nothingSelected());
        ClickOnACase::Reinit();
        // Reinit does not cover PrintCase, so it is switched off by hand; otherwise ModeDebug
        // could stay true.
        ClickOnACase::PrintCase = false;
        EXPECT_FALSE(ClickOnACase::ModeDebug());
        level->RunFor(2);
    }
    EXPECT_EQ(ModelPartieMatch3::Move(), coups);
    // With every mode off a touch selects again.
    level->Tap(0, 0);
    EXPECT_TRUE(selectedAt(0, 0));
}

}  // namespace
}  // namespace m3level
