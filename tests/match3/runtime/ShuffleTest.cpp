#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "match3/rules/RecordingPieceView.h"
#include "match3/rules/UtilM3.h"
#include "match3/runtime/CreationTableau.h"
#include "match3/runtime/Shuffle.h"
#include "platform/GameObject.h"
#include "platform/SavedPreferences.h"
#include "platform/ui/RectMask2D.h"

namespace m3level {
namespace {

// A 5 x 5 board with no line and no swap that makes one.
const std::vector<std::string> kStuck = {"25543", "42462", "45532", "32645", "63544"};

class ShuffleTest : public LevelFixture {
protected:
    ShuffleTest() { Shuffle::Reset(); }
    ~ShuffleTest() override {
        Shuffle::Reset();
        Shuffle::DesactiveAideContextuelle = false;
        ControllerM3::RelanceLeJeuHook = {};
    }
    RecordingPieceView& view(int i, int j) { return static_cast<RecordingPieceView&>(*cell(i, j).MyGo); }
    // The moves of a view to p in s seconds.
    static int tweens(const RecordingPieceView& v, platform::ui::Vec2 p, float s) {
        int n = 0;
        for (const auto& c : v.calls) {
            float x, y, t;
            if (std::sscanf(c.c_str(), "tween %f %f %f", &x, &y, &t) == 3 && std::abs(x - p.x) < 0.01f &&
                std::abs(y - p.y) < 0.01f && std::abs(t - s) < 1e-4f)
                ++n;
        }
        return n;
    }
    // The pieces of the board, sorted: a shuffle moves them, never adds or loses one.
    static std::string Multiset(const std::string& pieces) {
        std::string s;
        for (char ch : pieces)
            if (ch != ' ' && ch != '\n') s += ch;
        std::sort(s.begin(), s.end());
        return s;
    }
    platform::ui::RectMask2D* AddMask() {
        auto* go = platform::GameObject::Create("MyMaskForPieces");
        auto* mask = go->addComponent<platform::ui::RectMask2D>();
        Shuffle::MyMask = mask;
        return mask;
    }
};

TEST_F(ShuffleTest, AnIdleBoardNudgesTheBestSwapTowardsEachOtherAndBack) {
    Load(kThreeInARow);
    level->RunFor(3);
    const auto a = CreationTableau::GetPositionPiece(1, 2), b = CreationTableau::GetPositionPiece(2, 2);
    const platform::ui::Vec2 towardsB{a.x + (b.x - a.x) / 10, a.y + (b.y - a.y) / 10};
    const platform::ui::Vec2 towardsA{b.x + (a.x - b.x) / 10, b.y + (a.y - b.y) / 10};
    EXPECT_GE(tweens(view(1, 2), towardsB, 0.2f), 1);
    EXPECT_GE(tweens(view(2, 2), towardsA, 0.2f), 1);
    // Out and back: each nudge ends home.
    EXPECT_EQ(tweens(view(1, 2), towardsB, 0.2f), tweens(view(1, 2), a, 0.2f));
    EXPECT_EQ(tweens(view(2, 2), towardsA, 0.2f), tweens(view(2, 2), b, 0.2f));
    // Every other piece stays where it is.
    EXPECT_EQ(std::count_if(view(0, 0).calls.begin(), view(0, 0).calls.end(),
                            [](const std::string& c) { return c.rfind("tween", 0) == 0; }),
              0);
    // Switched off, no nudge plays.
    Shuffle::DesactiveAideContextuelle = true;
    view(1, 2).calls.clear();
    level->RunFor(2);
    EXPECT_EQ(tweens(view(1, 2), towardsB, 0.2f), 0);
}

TEST_F(ShuffleTest, TheLevelStartReadsTheSavedHintSwitch) {
    auto& prefs = platform::savedPreferences();
    for (auto [saved, off] : {std::pair{1, true}, {0, false}, {-1, false}}) {
        if (saved < 0)
            prefs.DeleteKey("DesactiveAide");
        else
            prefs.SetInt("DesactiveAide", saved);
        Shuffle::DesactiveAideContextuelle = !off;
        ControllerM3::ResetAtScreenStart();
        EXPECT_EQ(Shuffle::DesactiveAideContextuelle, off) << saved;
    }
}

TEST_F(ShuffleTest, AStuckBoardShufflesOnceTheDelayHasPassedAndStaysPlayable) {
    Load(kStuck);
    ASSERT_FALSE(UtilM3::HasAnyMove(UtilM3::plan2D_to_plan1D(BoardState::Cases()->MyArray)));
    auto* mask = AddMask();
    const std::string before = Multiset(level->Pieces());
    // Not before 5.5 s of game time.
    level->RunFor(5.0);
    EXPECT_EQ(Shuffle::DernierShuffle, 0);
    EXPECT_TRUE(mask->enabled());
    const std::string still = level->Pieces();
    int frames = 0;
    while (Shuffle::DernierShuffle == 0 && frames++ < 120) level->Step();
    EXPECT_GT(Shuffle::DernierShuffle, 5.4f);
    // The pieces travel outside the board, unclipped, for 0.8 s; then they all
    // land in one step and the board settles again.
    EXPECT_FALSE(mask->enabled());
    level->RunFor(0.75);
    EXPECT_EQ(level->Pieces(), still);
    EXPECT_FALSE(mask->enabled());
    level->RunFor(0.1);
    EXPECT_TRUE(mask->enabled());
    EXPECT_TRUE(Shuffle::_isShuffleComplete);
    level->RunUntilSettled(10);
    level->RunFor(1);
    EXPECT_NE(level->Pieces(), still);
    EXPECT_EQ(Multiset(level->Pieces()), before);
    EXPECT_TRUE(mask->enabled());
    EXPECT_TRUE(UtilM3::HasAnyMove(UtilM3::plan2D_to_plan1D(BoardState::Cases()->MyArray))) << level->Pieces();
    // Each view is home, showing its cell's piece.
    BoardState::Cases()->forEachCell([&](CaseMatch3& c) {
        const auto home = CreationTableau::GetPositionPiece(c.i(), c.j());
        EXPECT_FLOAT_EQ(view(c.i(), c.j()).x, home.x);
        EXPECT_EQ(c.clickOnCase->color, c.item->item_color);
    });
    EXPECT_TRUE(level->Settled());
}

TEST_F(ShuffleTest, AStuckBoardWithAWalledInMegaShufflesAndOneNextToAPieceDoesNot) {
    for (bool walled : {true, false}) {
        SCOPED_TRACE(walled);
        std::vector<std::string> rows = Colours(kStuck);
        // A gift Mega at [0, 0]; its neighbours blocks when walled in.
        rows[0].replace(0, 3, "134");
        if (walled) {
            rows[0].replace(4, 3, "600");
            rows[1].replace(0, 3, "600");
        }
        ASSERT_TRUE(level->Load(rows, 20, 6));
        Shuffle::Reset();
        level->RunFor(0.2);
        const std::string still = level->Pieces();
        level->RunFor(7);
        EXPECT_EQ(Shuffle::DernierShuffle > 0, walled) << level->Pieces();
        if (!walled) { EXPECT_EQ(level->Pieces(), still); }
    }
}

TEST_F(ShuffleTest, ABoardThatCannotBeArrangedRestartsOnTheNextFrame) {
    // Two by two: a move would have to make a square of one colour, which is a line.
    Load({"23", "45"});
    int restarts = 0;
    ControllerM3::RelanceLeJeuHook = platform::Callback::lambda(level->tableau, [&] { ++restarts; });
    auto* mask = AddMask();
    level->RunFor(5.6);
    EXPECT_EQ(restarts, 0);
    bool asked = false;
    for (int f = 0; f < 120 && !asked; ++f) {
        const float last = Shuffle::DernierShuffle;
        level->Step();
        if (Shuffle::DernierShuffle != last) {
            asked = true;
            EXPECT_EQ(restarts, 0);  // never inside the hint's own call
            level->Step();
            EXPECT_EQ(restarts, 1);
        }
    }
    EXPECT_TRUE(asked);
    EXPECT_TRUE(mask->enabled());
    EXPECT_EQ(level->Pieces(), "2n 3n\n4n 5n\n");
}

}  // namespace
}  // namespace m3level
