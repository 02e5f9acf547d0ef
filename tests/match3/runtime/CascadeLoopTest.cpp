#include <gtest/gtest.h>

#include <string>

#include "LevelFixture.h"
#include "match3/rules/ClickOnACase.h"
#include "match3/rules/EnvoiDeRayon.h"
#include "match3/runtime/CreationTableau.h"

namespace m3level {
namespace {

using BS = BoardState;
using CascadeLoopTest = LevelFixture;

bool anyMarked() {
    bool any = false;
    BS::Cases()->forEachCell([&](CaseMatch3& c) { any |= c.breadyforexplosionOrExplosionForcee(); });
    return any;
}
bool anyFalling() {
    bool any = false;
    BS::Cases()->forEachCell([&](CaseMatch3& c) { any |= c.TweeningChute; });
    return any;
}

TEST_F(CascadeLoopTest, AThreeInARowRunsFrameByFrameToItsSettledBoard) {
    Load(kThreeInARow);
    level->RunFor(0.5);
    level->Swap(1, 2, 2, 2);
    EXPECT_EQ(ModelPartieMatch3::Move(), 19);
    EXPECT_FALSE(BS::bCanAct);
    EXPECT_FLOAT_EQ(BS::Actualdelaibeforenextaction, 0.15f);  // half the default

    // The scan waits for busy to run out (0.15 s: the 10th frame), then
    // restarts it at the default and marks the line.
    int frame = 0;
    while (!anyMarked() && frame < 60) {
        level->Step();
        ++frame;
    }
    EXPECT_EQ(frame, 10);
    EXPECT_NEAR(BS::Actualdelaibeforenextaction, 0.3f, 1e-4);
    // The pieces explode within 0.1 s, while busy still runs ...
    for (int k = 0; k < 7; ++k) level->Step();
    EXPECT_FALSE(anyMarked());
    EXPECT_EQ(level->Pieces().substr(30, 8), ".. .. ..");
    EXPECT_GT(BS::Actualdelaibeforenextaction, 0);
    EXPECT_FALSE(anyFalling());
    // ... and gravity only once it has run out (0.3 s after the scan).
    frame = 17;
    while (!anyFalling() && frame < 80) {
        level->Step();
        ++frame;
    }
    EXPECT_EQ(frame, 28);
    EXPECT_NEAR(BS::Actualdelaibeforenextaction, 0.12f, 1e-4);
    // Input stays closed until the board has settled; the move ends once.
    int settled = level->RunUntilSettled(5);
    ASSERT_GT(settled, 0);
    EXPECT_FALSE(anyFalling());
    EXPECT_EQ(level->movesEnded, 1);
    EXPECT_EQ(level->Pieces(),
              "4n 3n 2n 4n 5n\n"
              "4n 5n 6n 5n 6n\n"
              "5n 6n 4n 6n 4n\n"
              "6n 4n 5n 3n 5n\n"
              "4n 5n 6n 4n 3n\n");
    level->RunFor(3);
    EXPECT_EQ(level->movesEnded, 1);
}

TEST_F(CascadeLoopTest, HudButtonsAndTheIdleCheckFollowTheBusyCountdown) {
    int off = 0, on = 0, hints = 0, outOfMoves = 0;
    Load(kThreeInARow, 1);
    ControllerM3::DesactiveButtonsHook = platform::Callback::lambda([&] { ++off; });
    ControllerM3::ActiveButtonsHook = platform::Callback::lambda([&] { ++on; });
    ControllerM3::PropositionGestionHook = platform::Callback::lambda([&] { ++hints; });
    ControllerM3::OutOfMoveHook = platform::Callback::lambda([&] { ++outOfMoves; });
    level->Swap(1, 2, 2, 2);
    level->RunUntilSettled(5);
    EXPECT_GT(off, 0);
    const int onAtSettle = on, hintsAtSettle = hints;
    // Buttons back below -1, the idle check below -1.85, then every 0.75 s.
    while (BS::Actualdelaibeforenextaction > -1.0f) level->Step();
    level->Step();
    EXPECT_GT(on, onAtSettle);
    EXPECT_EQ(hints, hintsAtSettle);
    while (BS::Actualdelaibeforenextaction > -1.85f) level->Step();
    level->Step();
    EXPECT_EQ(hints, hintsAtSettle + 1);
    EXPECT_EQ(outOfMoves, 1);  // the last move was played
    level->RunFor(0.8);
    EXPECT_EQ(hints, hintsAtSettle + 2);
}

TEST_F(CascadeLoopTest, TheMoveWaitsForAColourBombEmitterAndTheFallHold) {
    // The board has settled but an emitter is still to shoot (or gravity is
    // held): ending the move now would save a board its rays will change.
    Load(kThreeInARow);
    level->RunFor(0.5);
    for (int hold = 0; hold < 2; ++hold) {
        ClickOnACase::HasMoved = true;
        BS::AtLeastOneAction = true;
        BS::bCanAct = false;
        if (hold == 0) EnvoiDeRayon::CombienDeMegasActuelement = 1;
        if (hold == 1) BS::DelaiBloquantChute = 2;
        level->RunFor(1.0);
        EXPECT_EQ(level->movesEnded, hold) << hold;
        EXPECT_FALSE(BS::bCanAct);
        EnvoiDeRayon::CombienDeMegasActuelement = 0;
        level->RunFor(1.5);
        EXPECT_EQ(level->movesEnded, hold + 1) << hold;
        EXPECT_TRUE(BS::bCanAct);
    }
}

TEST_F(CascadeLoopTest, AStaleForcedMarkIsClearedAndPlayingTheHelpHoldsTheSettle) {
    Load(kThreeInARow);
    level->RunFor(0.5);
    auto& k = *cell(4, 4).clickOnCase;
    k.breadyforexplosionForced = true;
    k.ValeurBeforeExplosionForcee = -0.2f;
    EXPECT_FALSE(CreationTableau::CheckIfNoForcedGonnaExplode());
    EXPECT_FALSE(k.breadyforexplosionForced);
    k.breadyforexplosionForced = true;
    k.ValeurBeforeExplosionForcee = -0.05f;
    EXPECT_TRUE(CreationTableau::CheckIfNoForcedGonnaExplode());
    k.breadyforexplosionForced = false;

    level->Swap(1, 2, 2, 2);
    BS::PlayingTuto = true;
    level->RunFor(3);
    // Explosions and gravity went on; the move did not end and input stays shut.
    EXPECT_EQ(level->Pieces().substr(30, 8), "5n 6n 4n");
    EXPECT_EQ(level->movesEnded, 0);
    EXPECT_FALSE(BS::bCanAct);
    BS::PlayingTuto = false;
    level->RunFor(0.2);
    EXPECT_EQ(level->movesEnded, 1);
}

TEST_F(CascadeLoopTest, TheSpecialOfASwapIsOrientedByTheSwap) {
    // Four 3s on row 2 once [1, 1] comes down: a vertical swap, so a vertical
    // line clearer on the swapped cell.
    Load({"45645", "53456", "34336", "64535", "45643"});
    level->RunFor(0.5);
    level->Swap(1, 1, 2, 1);
    int guard = 0;
    while (cell(2, 1).type() == ModelItemM3::Normal && guard++ < 120) level->Step();
    EXPECT_EQ(cell(2, 1).type(), ModelItemM3::SuperVerti);
    EXPECT_EQ(cell(2, 1).color(), 3);
    ASSERT_GT(level->RunUntilSettled(10), 0);
    EXPECT_EQ(level->movesEnded, 1);
}

TEST_F(CascadeLoopTest, TwoSeededRunsGiveByteIdenticalBoards) {
    auto run = [&] {
        std::string trace;
        Load({"45645", "53456", "34336", "64535", "45643"});
        level->RunFor(0.5);
        const int swaps[][4] = {{1, 1, 2, 1}, {0, 0, 0, 1}, {3, 3, 3, 4}, {2, 2, 3, 2}};
        for (const auto& s : swaps) {
            level->Swap(s[0], s[1], s[2], s[3]);
            for (int f = 0; f < 240; ++f) {
                level->Step();
                trace += level->Dump();
            }
        }
        return trace;
    };
    const std::string first = run();
    const int ended = level->movesEnded;
    level.reset();
    level = std::make_unique<HeadlessLevel>(engine(), seed);
    const std::string second = run();
    EXPECT_GT(ended, 0);
    EXPECT_EQ(level->movesEnded, ended);
    EXPECT_TRUE(first == second);
}

}  // namespace
}  // namespace m3level
