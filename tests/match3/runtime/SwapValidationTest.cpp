/*
 * Checks how a swap is judged and what it sets going. ClickOnACase first copies the board and
 * looks for a run or a square on the copy. A swap that makes one is carried out, a pair of special
 * pieces starts its combination instead, and anything else is refused without costing a move. The
 * tests load small hand-written plans, swap or tap two cells, and read the board, the sounds and
 * the static state of BoardState and ControllerM3. That state outlives a single load, so the table
 * test sets it again for each pair.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "match3/rules/ClickOnACase.h"
#include "match3/runtime/CreationTableau.h"

namespace m3level {
namespace {

using BS = BoardState;
using SwapValidationTest = LevelFixture;

// DedoublageTableau has to come before testArrays, which judges the copy and not the live board.
// The plans differ from each other in as little as one code: a colour bomb in the third place
// breaks a gift run, while a mushroom Mega in the same place completes a mushroom run. In the
// block case three pieces of colour 2 share a row, but the block leaves only two of them side by
// side.
TEST_F(SwapValidationTest, TheCopyCountsRunsAndSquaresOfOneColour) {
    struct Case {
        const char* name;
        std::vector<std::string> plan;
        bool counts;
    };
    const Case cases[] = {
        {"a run of 3", {"121 121 121", "131 141 151"}, true},
        {"a vertical run of 3", {"121 131", "121 141", "121 151"}, true},
        {"a square of 4", {"121 121 131", "121 121 141"}, true},
        {"two of a colour", {"121 121 131", "141 151 161"}, false},
        {"a colour bomb breaks a gift run", {"121 121 124", "131 141 151"}, false},
        {"a colour bomb breaks a gift square", {"121 124 131", "121 121 141"}, false},
        {"a mushroom Mega completes a mushroom run", {"111 111 114", "131 141 151"}, true},
        {"a block breaks a run", {"121 600 121 121", "131 141 151 161"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(level->Load(c.plan));
        ClickOnACase::DedoublageTableau();
        EXPECT_EQ(ClickOnACase::testArrays(), c.counts);
    }
}

TEST_F(SwapValidationTest, AnAcceptedSwapExchangesThePiecesNotTheJelly) {
    Load(kThreeInARow);
    level->RunFor(0.5);
    cell(1, 2).JellyType(ModelItemM3::Pink);
    // Only the addresses are kept, to be compared after the swap and never followed.
    std::set<const ModelItemM3*> before;
    BS::Cases()->forEachCell([&](CaseMatch3& c) { before.insert(c.item.get()); });
    level->Tap(1, 2);
    BS::Actualdelaibeforenextaction = 2.0f;  // set, not raised: lowered here
    level->Tap(2, 2);
    EXPECT_TRUE(cell(1, 2).IsPink());
    EXPECT_FALSE(cell(2, 2).IsPink());
    EXPECT_EQ(cell(2, 2).color(), 3);
    EXPECT_EQ(cell(1, 2).color(), 4);
    EXPECT_EQ(cell(1, 2).clickOnCase->color, 4);
    // Not even the cells outside the swap keep their item object, so a pointer to an item must not
    // be held across an accepted swap.
    BS::Cases()->forEachCell([&](CaseMatch3& c) { EXPECT_EQ(before.count(c.item.get()), 0u); });
    EXPECT_FLOAT_EQ(BS::Actualdelaibeforenextaction, 0.15f);
    // The views swap places on screen and slide home.
    auto& v = static_cast<RecordingPieceView&>(*cell(2, 2).MyGo);
    const auto home = CreationTableau::GetPositionPiece(2, 2);
    EXPECT_FLOAT_EQ(v.x, home.x);
    EXPECT_FLOAT_EQ(v.y, home.y);
    EXPECT_EQ(v.calls.back(), "alpha 255");
    // Guards the index below: size() is unsigned, and with fewer than three calls size() - 3 would
    // wrap round.
    ASSERT_GE(v.calls.size(), 3u);
    EXPECT_EQ(v.calls[v.calls.size() - 3].rfind("tween ", 0), 0u);
}

// The check number is the one the combination hook receives. Pairs 2 and 3 never reach the hook,
// as their blast is carried out directly, so for them the test looks at the marked cells instead.
TEST_F(SwapValidationTest, SpecialPairsTakeTheirCombinationInOrder) {
    struct Case {
        const char* name;
        const char* selected;
        const char* tapped;
        // Number of the combination, from 1 to 9 in the order of the table.
        int check;
        // Seconds the board stays closed after the swap: 2.5 for these pairs, but 0.5 for two line
        // clearers of one kind.
        float busy;
        std::vector<int> sounds;
        bool feed7, feed8, feed9;
    };
    const Case cases[] = {
        {"colour bomb and a normal piece", "134", "141", 1, 2.5f, {1}, false, false, false},
        {"two mushroom Megas", "114", "114", 2, 2.5f, {1, 25}, false, false, true},
        {"two colour bombs", "134", "164", 3, 2.5f, {1, 23}, true, false, false},
        {"colour bomb and a mushroom Mega", "114", "134", 4, 2.5f, {1, 24}, false, true, false},
        {"mushroom line clearer and mushroom Mega", "112", "114", 5, 2.5f, {1, 23}, false, false, false},
        {"gift line clearer and colour bomb", "133", "164", 6, 2.5f, {1, 20}, false, false, false},
        {"mushroom line clearer and colour bomb", "112", "134", 7, 2.5f, {1, 21}, false, false, false},
        {"mushroom and gift line clearers", "112", "133", 8, 2.5f, {1, 18}, false, false, false},
        {"two gift line clearers", "132", "143", 9, 0.5f, {1, 17}, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // These flags are static and would otherwise carry over from the pair before, where a feed
        // flag left true would hide a missing one.
        ControllerM3::FeedCombo7 = ControllerM3::FeedCombo8 = ControllerM3::FeedCombo9 = false;
        ControllerM3::InPause = false;
        ClickOnACase::HasMoved = false;
        ModelPartieMatch3::SetMove(20);
        ASSERT_TRUE(level->Load({std::string(c.selected) + " " + c.tapped + " 151", "141 161 151", "161 151 141"}));
        BS::Actualdelaibeforenextaction = -1;
        BS::bCanAct = true;
        int hooked = 0;
        // Installed again for each pair and before the swap, because it writes to a counter that
        // lives only for this pass. The tapped cell [0, 1] comes first in the arguments and the
        // selected one [0, 0] second, packed as 10 * row + column into 1 and 0.
        ControllerM3::EffetCombinaisonHook = platform::Delegate<int, int, int, int, int, float, float>::lambda(
            [&](int n, int i, int j, int t2, int k2, float, float) {
                hooked = n;
                EXPECT_EQ(i * 10 + j, 1);
                EXPECT_EQ(t2 * 10 + k2, 0);
            });
        // Cleared after the load, so the list holds only what the swap itself plays.
        sounds.clear();
        level->Swap(0, 0, 0, 1);
        EXPECT_FLOAT_EQ(BS::Actualdelaibeforenextaction, c.busy);
        EXPECT_EQ(sounds, c.sounds);
        EXPECT_EQ(ModelPartieMatch3::Move(), 19);
        EXPECT_EQ(ControllerM3::FeedCombo7, c.feed7);
        EXPECT_EQ(ControllerM3::FeedCombo8, c.feed8);
        EXPECT_EQ(ControllerM3::FeedCombo9, c.feed9);
        // Neither cell is loaded with jelly, so here the combination itself has laid the pink.
        if (c.check == 4 || c.check == 7 || c.check == 8) {
            EXPECT_TRUE(cell(0, 0).IsPink());
            EXPECT_TRUE(cell(0, 1).IsPink());
        }
        // The effect starts once the selected piece has slid over (0.3 s).
        level->RunFor(0.25);
        EXPECT_EQ(hooked, 0);
        level->RunFor(0.1);
        if (c.check == 2 || c.check == 3) {
            // Carried out here: both cells emptied, the board detonates.
            EXPECT_EQ(hooked, 0);
            EXPECT_TRUE(cell(0, 0).IsACaseVide() || cell(0, 0).breadyforexplosionForced() ||
                        cell(0, 0).IsAChampiReadyToexplodeC9());
            EXPECT_TRUE(cell(2, 2).breadyforexplosionForced());
        } else {
            EXPECT_EQ(hooked, c.check);
        }
        if (c.check == 2) {
            EXPECT_EQ(BS::ti * 10 + BS::tj, 1);
        }
    }
}

// After the swap column 0 would read 4, 4, 6, which is only two of a colour. The line clearer does
// not count as a special pair next to a normal piece, so the swap is judged like a plain one.
TEST_F(SwapValidationTest, ALineClearerWithANormalPieceIsOnlyAPlainSwap) {
    ASSERT_TRUE(level->Load({"132 141 151", "141 161 151", "161 151 141"}));
    level->RunFor(0.5);
    const std::string pieces = level->Pieces();
    level->Swap(0, 0, 0, 1);
    EXPECT_EQ(level->Pieces(), pieces);  // no run: refused
    EXPECT_EQ(ModelPartieMatch3::Move(), 20);
}

TEST_F(SwapValidationTest, TwoColourBombsClearTheWholeBoardAndTheMoveEndsOnce) {
    ASSERT_TRUE(level->Load(Colours({"45645", "56356", "33464", "64535", "45643"})));
    // The bombs are made from normal pieces of colours 3 and 4 after the load, which leaves the
    // rest of the plan as written.
    cell(2, 1).type(ModelItemM3::Mega);
    cell(2, 2).type(ModelItemM3::Mega);
    level->RunFor(0.5);
    level->Swap(2, 1, 2, 2);
    // The centre ring goes after 0.1925 s, ring 2 after 0.7425 s.
    level->RunFor(0.3);
    EXPECT_GT(ControllerM3::PointCombo + static_cast<int>(sounds.size()), 0);
    ASSERT_GT(level->RunUntilSettled(20), 0);
    EXPECT_EQ(level->movesEnded, 1);
    EXPECT_EQ(ModelPartieMatch3::Move(), 19);
    // Every cell was exploded and refilled: the board holds only new pieces.
    bool anyEmpty = false;
    // Colour 0 marks an empty cell. The flag gathers over the whole board, so a single gap left by
    // the refill fails the test.
    BS::Cases()->forEachCell([&](CaseMatch3& c) { anyEmpty |= c.color() == 0; });
    EXPECT_FALSE(anyEmpty);
}

// The second load comes while the 0.3 s slide is still under way. The start of the combination
// waiting at its end belongs to the first board and must be dropped, so a full second later the
// hook has still not been called.
TEST_F(SwapValidationTest, ACombinationSlideNeverFiresIntoANewerBoard) {
    ASSERT_TRUE(level->Load({"134 141 151", "141 161 151", "161 151 141"}));
    int hooked = 0;
    ControllerM3::EffetCombinaisonHook = platform::Delegate<int, int, int, int, int, float, float>::lambda(
        [&](int, int, int, int, int, float, float) { ++hooked; });
    level->Swap(0, 0, 0, 1);
    ASSERT_TRUE(level->Load({"131 141 151", "141 161 151", "161 151 141"}));
    level->RunFor(1);
    EXPECT_EQ(hooked, 0);
}

}  // namespace
}  // namespace m3level
