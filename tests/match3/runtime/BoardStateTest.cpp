/*
 * Exercises the static state of BoardState: the busy countdown, the building and dropping of the
 * board, and the match scan that reads and writes both. The countdown and the flags belong to no
 * particular board, so they outlive a rebuild, and the tests set the values they depend on before
 * acting. A build turns a flat plan of records into a grid, and both a build and a drop move the
 * generation on.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "match3/rules/ClickOnACase.h"
#include "match3/rules/MatchPass.h"

using match3_testing::BoardFixture;

namespace {

class BoardStateTest : public BoardFixture {};

// Alternates "141" at even and "131" at odd positions, so plainPlan(4) gives 141, 131, 141, 131.
// There are exactly n records, which lets a test spoil just the size or a single slot.
std::vector<ItemRef> plainPlan(int n) {
    std::vector<ItemRef> plan;
    for (int k = 0; k < n; ++k) plan.push_back(ModelItemM3::MakeFromCode(k % 2 ? "131" : "141"));
    return plan;
}

TEST_F(BoardStateTest, BusyCountdownOnlyRises) {
    struct Case {
        float before, asked, after;
    };
    // A request wins when it is above the running value: -0.5 asked at -1 gives -0.5. Zero is a
    // special request: asked at -0.2 it starts the default 0.3, but at 0 or 0.1 the countdown
    // stays as it was.
    const Case cases[] = {
        {0.1f, 0.5f, 0.5f}, {0.5f, 0.1f, 0.5f}, {-0.2f, 0.0f, 0.3f}, {0.0f, 0.0f, 0.0f},
        {0.1f, 0.0f, 0.1f}, {-1.0f, -0.5f, -0.5f},
    };
    for (const auto& c : cases) {
        BoardState::Actualdelaibeforenextaction = c.before;
        BoardState::ReinitDelai(c.asked);
        EXPECT_FLOAT_EQ(BoardState::Actualdelaibeforenextaction, c.after) << c.before << " asked " << c.asked;
    }
}

TEST_F(BoardStateTest, TheMatchScanAndTheSwapSetTheCountdownEvenLower) {
    BoardState::Actualdelaibeforenextaction = 2.5f;
    // The setter writes without comparing, so 2.5 drops to 0.3 * 0.5 = 0.15, which ReinitDelai
    // would not do.
    BoardState::SetActualdelaibeforenextaction(BoardState::delaibeforenextaction * 0.5f);
    EXPECT_FLOAT_EQ(BoardState::Actualdelaibeforenextaction, 0.15f);
    BoardState::ReinitDelai(0.1f);  // raising only: no change
    EXPECT_FLOAT_EQ(BoardState::Actualdelaibeforenextaction, 0.15f);
}

TEST_F(BoardStateTest, BuildSharesThePlanRecordsAndRaisesTheGeneration) {
    auto plan = plainPlan(6);
    // The plan is laid out line by line, index = i * 3 + j, so slot 4 is cell [1, 1] and slot 5 is
    // cell [1, 2].
    plan[4] = ModelItemM3::MakeFromCode("100");
    plan[5] = ModelItemM3::MakeFromCode("341");
    std::uint64_t before = BoardState::Generation();
    std::vector<std::shared_ptr<RecordingPieceView>> made;
    BoardGrid* g = BoardState::BuildBoard(2, 3, plan, [&](int, int, const ModelItemM3&) {
        made.push_back(std::make_shared<RecordingPieceView>());
        return made.back();
    });
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(BoardState::Generation(), before + 1);
    EXPECT_EQ(g->generation(), BoardState::Generation());
    EXPECT_EQ(g->lignes(), 2);
    EXPECT_EQ(g->colonnes(), 3);
    EXPECT_EQ(g->at(1, 0).item, plan[3]);
    EXPECT_EQ(g->at(1, 2).clickOnCase->i, 1);
    EXPECT_EQ(g->at(1, 2).clickOnCase->j, 2);
    EXPECT_TRUE(g->at(1, 2).clickOnCase->isafrozen && g->at(1, 2).clickOnCase->CantBeChosen);
    EXPECT_EQ(made[4]->alpha, 0) << "an empty cell's piece is invisible";
    EXPECT_EQ(made[0]->alpha, 255);

    // The grid holds the plan's own record and not a copy, so recolouring the cell shows through
    // plan[0].
    g->at(0, 0).color(6);
    EXPECT_EQ(plan[0]->item_color, 6);

    BoardState::DropBoard();
    EXPECT_EQ(BoardState::Cases(), nullptr);
    EXPECT_GT(BoardState::Generation(), before + 1);
}

TEST_F(BoardStateTest, BadPlansAreRefusedAndTheBoardKept) {
    BuildColours({"23", "45"});
    BoardGrid* current = BoardState::Cases();
    log().clear();
    EXPECT_EQ(BoardState::BuildBoard(1, 3, plainPlan(3), nullptr), nullptr);
    EXPECT_EQ(BoardState::BuildBoard(21, 2, plainPlan(42), nullptr), nullptr);
    // -2 * -2 is 4, the size of the plan, so a comparison of sizes alone would let this board
    // through.
    EXPECT_EQ(BoardState::BuildBoard(-2, -2, plainPlan(4), nullptr), nullptr);
    EXPECT_EQ(BoardState::BuildBoard(2, 2, plainPlan(3), nullptr), nullptr);
    auto holed = plainPlan(4);
    holed[2] = nullptr;
    EXPECT_EQ(BoardState::BuildBoard(2, 2, holed, nullptr), nullptr);
    EXPECT_EQ(BoardState::Cases(), current);
    EXPECT_EQ(log().count(platform::LogLevel::Error), 5u);
    // A board without views still runs its rules.
    ASSERT_NE(BoardState::BuildBoard(2, 2, plainPlan(4), nullptr), nullptr);
    BoardState::Cases()->at(0, 0).Nullifier();
    EXPECT_EQ(BoardState::Cases()->at(0, 0).color(), 0);
}

// Timing is static and survives a rebuild, while falling and explosion marks sit on the cells and
// vanish with them. ResetAtScreenStart zeroes the countdown, takes its argument as the new
// default, reopens input and drops the board.
TEST_F(BoardStateTest, RebuildKeepsTheTimingAndScreenStartResetsIt) {
    BuildColours({"23", "45"});
    BoardState::Actualdelaibeforenextaction = 0.8f;
    BoardState::bCanAct = false;
    cell(0, 0).InAnimFalling = true;
    cell(0, 0).breadyforexplosion(true);
    BuildColours({"23", "45"});
    EXPECT_FLOAT_EQ(BoardState::Actualdelaibeforenextaction, 0.8f);
    EXPECT_FALSE(BoardState::bCanAct);
    EXPECT_FALSE(cell(0, 0).InAnimFalling || cell(0, 0).breadyforexplosion());

    BoardState::ResetAtScreenStart(0.4f);
    EXPECT_FLOAT_EQ(BoardState::Actualdelaibeforenextaction, 0);
    EXPECT_FLOAT_EQ(BoardState::delaibeforenextaction, 0.4f);
    EXPECT_TRUE(BoardState::bCanAct);
    EXPECT_EQ(BoardState::Cases(), nullptr);
}

TEST_F(BoardStateTest, PassSetsTheCountdownAndCallsTheDestructionOnAMatch) {
    BuildColours({"2224", "4545"});
    BoardState::HavetotestExplosion = true;
    BoardState::Actualdelaibeforenextaction = -1;
    Pass();
    EXPECT_TRUE(BoardState::HavetotestExplosion);
    EXPECT_FLOAT_EQ(BoardState::Actualdelaibeforenextaction, BoardState::delaibeforenextaction);
    EXPECT_EQ(destructionCalls, 1);

    // With no line of three, the pass clears its request flag and leaves the countdown at -1. The
    // call counter is not reset between the halves, so 1 here means no further destruction.
    BuildColours({"2324", "4545"});
    BoardState::HavetotestExplosion = true;
    BoardState::Actualdelaibeforenextaction = -1;
    Pass();
    EXPECT_FALSE(BoardState::HavetotestExplosion);
    EXPECT_FLOAT_EQ(BoardState::Actualdelaibeforenextaction, -1);
    EXPECT_EQ(destructionCalls, 1);

    BoardState::DropBoard();
    BoardState::HavetotestExplosion = true;
    Pass();
    EXPECT_FALSE(BoardState::HavetotestExplosion);
}

}  // namespace
