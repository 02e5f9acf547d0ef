/*
 * Checks gravity on small boards driven by a headless level: column falls, refills, slides under
 * ice, landing animations and the delays they leave. A test loads a board from colour rows, runs
 * one pass through Gravity, and reads the cells and their recording views before any frame is
 * stepped. The cells change at once, while the views start at the old or raised positions and come
 * home as the level steps. Later tests interrupt that journey, by killing landings or loading
 * another board, and check that no cell keeps a falling flag.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "match3/rules/ClickOnACase.h"
#include "match3/runtime/ChutePiece.h"
#include "match3/runtime/CreationTableau.h"

namespace m3level {
namespace {

using BS = BoardState;

class FallsAndLandingsTest : public LevelFixture {
protected:
    // The cast is unchecked, so it relies on the level's views being RecordingPieceView objects.
    RecordingPieceView& view(int i, int j) { return static_cast<RecordingPieceView&>(*cell(i, j).MyGo); }
    // Column 0 stands for the whole row: the results are compared with views in other columns.
    float gridY(int i) { return CreationTableau::GetPositionPiece(i, 0).y; }
    // One gravity pass on the board as built, busy run out.
    void Gravity() {
        // The delay is static and shared with the rules, so it is forced below zero before the
        // pass is called directly. The tests then read the new delay that the pass leaves behind.
        BS::Actualdelaibeforenextaction = -1;
        CreationTableau::GestionChute();
    }
};

TEST_F(FallsAndLandingsTest, AColumnFallsByItsHolesAndRefillsFromAbove) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int column;
        int holes;
        float startAbove;
    };
    // In the first case column 1 holds 3, 4, 5 and two holes. After the pass rows 2 to 4 hold 3,
    // 4, 5 and rows 0 and 1 are refills.
    const Case cases[] = {
        {"two holes under three pieces", {"435", "546", "354", "4.3", "5.4"}, 1, 2, 400},
        {"four holes", {"435", "546", "4.3", "5.4", "3.5", "4.3"}, 1, 4, 1300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.rows);
        const int L = static_cast<int>(c.rows.size());
        std::vector<int> above;
        // Colours are saved before the pass because it overwrites the cells. Saved row i is
        // expected at row i + holes.
        for (int i = 0; i < L - c.holes; ++i) above.push_back(cell(i, c.column).color());
        Gravity();
        for (int i = 0; i < L - c.holes; ++i) EXPECT_EQ(cell(i + c.holes, c.column).color(), above[i]) << i;
        for (int r = 0; r < c.holes; ++r) {
            // At least 2 rules out both an empty cell (0) and the mushroom colour (1).
            EXPECT_GE(cell(r, c.column).color(), 2) << r;
            EXPECT_EQ(cell(r, c.column).type(), ModelItemM3::Normal);
            // Refill pieces start above their own cells, one cell apart.
            EXPECT_NEAR(view(r, c.column).y - gridY(r), c.startAbove, 1e-3) << r;
            EXPECT_TRUE(cell(r, c.column).TweeningChute);
        }
        // A fallen piece's view starts where its piece was seen.
        EXPECT_NEAR(view(L - 1, c.column).y, gridY(L - 1 - c.holes), 1e-3);
        EXPECT_FLOAT_EQ(BS::Actualdelaibeforenextaction, 0.12f);
        EXPECT_TRUE(BS::HavetotestChute);
        // Every landing settles on the clock.
        ASSERT_GT(level->RunUntilSettled(5), 0);
        // Once settled, both falling flags must be down and each view must be back at its own
        // row's height.
        for (int i = 0; i < L; ++i) {
            EXPECT_FALSE(cell(i, c.column).TweeningChute || cell(i, c.column).InAnimFalling) << i;
            EXPECT_NEAR(view(i, c.column).y, gridY(i), 1e-3) << i;
        }
    }
}

TEST_F(FallsAndLandingsTest, AHoleUnderIceIsFilledOnlyBySlidesLeftFirst) {
    // [1, 1] lies under an ice cell: its column is never refilled from above.
    Load({"4I56", "3.5", "564"});
    EXPECT_TRUE(cell(0, 1).IsFrozen());
    Gravity();
    EXPECT_EQ(cell(1, 1).color(), 4);  // from the upper left
    // The slide leaves its own hole, which this same pass does not refill.
    EXPECT_EQ(cell(0, 0).color(), 0);
    EXPECT_EQ(cell(0, 1).color(), 5);  // the iced piece stays
    EXPECT_FLOAT_EQ(BS::Actualdelaibeforenextaction, 0.08f);

    // With a block on the upper left, the slide comes from the upper right.
    Load({"#I56", "3.5", "564"});
    Gravity();
    EXPECT_EQ(cell(1, 1).color(), 6);
    EXPECT_EQ(cell(0, 2).color(), 0);
    ASSERT_GT(level->RunUntilSettled(5), 0);
    EXPECT_NE(cell(0, 2).color(), 0);  // refilled by the next pass
}

TEST_F(FallsAndLandingsTest, RefillsAreNormalPiecesOfTheLevelsColours) {
    Load({"435", "546", "354"}, 20, 4);
    ModelPartieMatch3::pourcChampi = 25;
    int champi = 0, total = 0;
    for (int round = 0; round < 400; ++round) {
        // A special type is written first, so finding Normal afterwards proves that the refill
        // resets the type as well as the colour.
        for (int r = 0; r < 3; ++r) cell(r, 0).Color0_And_TypeValue(ModelItemM3::SuperHori);
        CreationTableau::ReinstanciationRandomPieces(0, 3);
        for (int r = 0; r < 3; ++r) {
            const int colour = cell(r, 0).color();
            EXPECT_EQ(cell(r, 0).type(), ModelItemM3::Normal);
            EXPECT_TRUE(colour == 1 || (colour >= 2 && colour <= 4)) << colour;
            champi += colour == 1;
            ++total;
        }
        // No frame is stepped in this loop, so no landing can end and lower the flag; it is
        // cleared by hand before the next round.
        for (int r = 0; r < 3; ++r) cell(r, 0).TweeningChute = false;
    }
    // 400 rounds of 3 give 1200 pieces, so between 240 and 360 mushrooms pass. The standard
    // deviation is about 0.0125, which puts the tolerance at four of them.
    EXPECT_NEAR(static_cast<double>(champi) / total, 0.25, 0.05);
}

TEST_F(FallsAndLandingsTest, AFallingColourBombKeepsItsPicture) {
    Load({"435", "546", "4.3"});
    // The type is set on the cell alone; the sprite is checked once the piece has fallen one row
    // to [2, 1].
    cell(1, 1).type(ModelItemM3::Mega);
    Gravity();
    EXPECT_EQ(cell(2, 1).type(), ModelItemM3::Mega);
    EXPECT_EQ(view(2, 1).sprite, 19);
}

TEST_F(FallsAndLandingsTest, LandingStepsTakeTheirTimes) {
    struct Case {
        float d, extra;
        float fall, squash, settle;
    };
    // Fall time grows with d alone, about 0.00066 s per unit, while the other steps grow with d +
    // extra. For 400 and 1000 the fall is 0.2646 s, but squash is 0.15 and settle 0.225 of the
    // 0.926 s that 1400 units would take: 0.1389 and 0.2083.
    const Case cases[] = {
        {100, 0, 0.0661f, 0.0099f, 0.0149f},
        {300, 0, 0.1984f, 0.0298f, 0.0446f},
        {400, 1000, 0.2646f, 0.1389f, 0.2083f},
        {0, 0, 0, 0, 0},
        {-50, 0, 0, 0, 0},  // a view below its target takes no negative time
    };
    for (const auto& c : cases) {
        const auto t = ChutePiece::DurationsFor(c.d, c.extra);
        EXPECT_NEAR(t.fall, c.fall, 1e-4) << c.d;
        EXPECT_NEAR(t.squash, c.squash, 1e-4) << c.d;
        // Rebound has no column of its own because it lasts as long as the squash.
        EXPECT_NEAR(t.rebound, c.squash, 1e-4) << c.d;
        EXPECT_NEAR(t.settle, c.settle, 1e-4) << c.d;
    }
}

TEST_F(FallsAndLandingsTest, ALandedPieceIsRecentForAThirdOfASecond) {
    Load({"435", "546", "3.4"});
    Gravity();
    CaseMatch3& landed = cell(2, 1);
    EXPECT_TRUE(landed.TweeningChute);
    // One row: 0.016 s before the landing, 0.086 s to the settle step.
    int frames = 0;
    // The 60-frame limit turns a landing that never ends into a failed check instead of a hang.
    while (landed.TweeningChute && frames < 60) {
        level->Step();
        ++frames;
    }
    EXPECT_NEAR(frames * HeadlessLevel::Frame, 0.102, 0.034);
    EXPECT_FALSE(landed.InAnimFalling);
    EXPECT_TRUE(landed.TombeRecement);
    frames = 0;
    while (landed.TombeRecement && frames < 60) {
        level->Step();
        ++frames;
    }
    EXPECT_NEAR(frames * HeadlessLevel::Frame, 0.35, 0.02);
}

// The swap clears three 3s on row 2, so the pieces above and the refills fall together. Landings
// are then cut short in two ways, and the move must still finish exactly once.
TEST_F(FallsAndLandingsTest, AKilledLandingNeverFreezesTheCascade) {
    Load(kThreeInARow);
    level->RunFor(0.5);
    level->Swap(1, 2, 2, 2);
    int guard = 0;
    while (!cell(2, 0).TweeningChute && guard++ < 120) level->Step();
    level->RunFor(0.05);
    // Other code moves the falling pieces mid-landing: their landings die.
    int killed = 0;
    std::vector<const CaseMatch3*> movedAway;
    BS::Cases()->forEachCell([&](CaseMatch3& c) {
        auto& v = static_cast<RecordingPieceView&>(*c.MyGo);
        if (!v.Landing()) return;
        ++killed;
        // Odd landings are killed outright and even ones are replaced by another tween. Requiring
        // more than one landing ensures that both ways are exercised.
        if (killed % 2) {
            v.KillLanding();
        } else {
            v.TweenTo(0, 0, 0.1f);
            movedAway.push_back(&c);
        }
    });
    EXPECT_GT(killed, 1);
    ASSERT_GT(level->RunUntilSettled(5), 0);
    EXPECT_EQ(level->movesEnded, 1);
    BS::Cases()->forEachCell([&](CaseMatch3& c) {
        EXPECT_FALSE(c.TweeningChute || c.InAnimFalling);
        // A view another move took stays with that move; the others are home.
        if (std::find(movedAway.begin(), movedAway.end(), &c) == movedAway.end()) {
            EXPECT_NEAR(static_cast<RecordingPieceView&>(*c.MyGo).y, gridY(c.i()), 1e-3);
        }
    });
}

TEST_F(FallsAndLandingsTest, LandingsOfAnOldBoardLeaveANewOneAlone) {
    Load({"435", "546", "3.4"});
    Gravity();
    // The second board has no hole, so a flag still raised after one second could not come from a
    // fall of its own.
    Load({"435", "546", "354"});
    level->RunFor(1);
    BS::Cases()->forEachCell([&](CaseMatch3& c) { EXPECT_FALSE(c.TweeningChute || c.TombeRecement); });
}

TEST_F(FallsAndLandingsTest, TheDoubleMushroomMegaSecondHalfRunsOnce) {
    Load({"435", "546", "354"});
    level->RunFor(0.1);
    auto& k = *cell(1, 1).clickOnCase;
    k.InstanciateurMegaDoubleMushroooms = true;
    BS::ti = 1;
    BS::tj = 1;
    // Two quiet gravity passes before the second half runs.
    CreationTableau::CheckIfMegaMushToDo();
    level->RunFor(0.5);
    CreationTableau::CheckIfMegaMushToDo();
    EXPECT_GE(BS::Actualdelaibeforenextaction, 0.0f);
    level->RunFor(3);
    int bursts = 0;
    // rfind with position 0 matches only at the start of the string, so this counts effects whose
    // name begins with C9.
    for (const auto& e : views->effects) bursts += e.rfind("C9", 0) == 0;
    EXPECT_EQ(bursts, 1);
    EXPECT_FALSE(k.InstanciateurMegaDoubleMushroooms);
}

}  // namespace
}  // namespace m3level
