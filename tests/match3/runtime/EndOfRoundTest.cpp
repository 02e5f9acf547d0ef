#include <gtest/gtest.h>

#include <algorithm>

#include "BoardFixture.h"
#include "foundation/SetTimeout.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/view/Match3SFX.h"
#include "match3/view/MessageDansVitre.h"
#include "match3/view/UITexts.h"
#include "platform/Random.h"

namespace {

class FallsAndEndOfRound : public match3_testing::BoardFixture {
protected:
    FallsAndEndOfRound() {
        ModelPartieMatch3::ResetToDefaults();
        MessageDansVitre::HideMsg = false;
        UITexts::OnlyChampis = false;
        platform::Random::InitState(11);
        ControllerM3::ApresChampisBoumsHook = platform::Callback::lambda([this] { ++endOfLevel; });
        BoardState::GestionDesExplosionsforceesHook = platform::Callback::lambda([this] { ++forcedSteps; });
        Match3SFX::PlayFXHook = platform::Delegate<int>::lambda([this](int id) { sounds.push_back(id); });
    }
    ~FallsAndEndOfRound() override {
        BoardState::GestionDesExplosionsforceesHook = {};
        Match3SFX::PlayFXHook = {};
        ModelPartieMatch3::ResetToDefaults();
    }
    void run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.01) SetTimeout::Step(0.01);
    }
    int countCells(bool (*pred)(const CaseMatch3&)) {
        int n = 0;
        BoardState::Cases()->forEachCell([&](CaseMatch3& c) { n += pred(c); });
        return n;
    }
    int endOfLevel = 0;
    int forcedSteps = 0;
    std::vector<int> sounds;
};

TEST_F(FallsAndEndOfRound, FallTests) {
    BuildColours({"23", "4.", "5."});
    EXPECT_FALSE(cell(1, 0).isFalling());
    // The bottom line is examined too: a piece above an empty bottom cell falls.
    BuildColours({"23", "45", "5."});
    EXPECT_TRUE(cell(1, 1).isFalling());
    BuildColours({"23", ".4", "56", "32"});
    EXPECT_TRUE(cell(0, 0).isFalling());  // the cell below is empty
    EXPECT_FALSE(cell(0, 1).isFalling());

    BuildColours({"23", "4.", "56"});
    EXPECT_TRUE(cell(1, 1).isMyDiagoLeftValide());
    view(0, 0).y = 40;  // a refill piece still above the board
    EXPECT_FALSE(cell(1, 1).isMyDiagoLeftValide());

    BuildColours({"32", ".4", "65"});
    EXPECT_TRUE(cell(1, 0).isMyDiagoRightValide());
    view(0, 1).y = 40;  // the right slide checks the top edge too
    EXPECT_FALSE(cell(1, 0).isMyDiagoRightValide());

    BuildColours({"#2", ".3", ".4"});
    EXPECT_TRUE(cell(2, 0).DoesntHaveAnythingFallableOnIt());  // a block stands above
    EXPECT_FALSE(cell(1, 1).DoesntHaveAnythingFallableOnIt());
}

TEST_F(FallsAndEndOfRound, BoughtSpecialsDrawWhatWasPaidFor) {
    struct Case {
        std::vector<std::string> board;  // gift Normal pieces are the candidates
        int megas, supers, expectMegas, expectLines;
    };
    const Case cases[] = {
        {{"23425", "1C...", "....."}, 2, 3, 2, 3},  // five candidates: every line clearer paid for
        {{"234", "1C.", "..."}, 2, 2, 2, 1},        // three candidates: what is left after the Megas
        {{"23425", "1C...", "....."}, 0, 9, 0, 5},
    };
    for (const auto& c : cases) {
        BuildColours(c.board);
        ModelPartieMatch3::achat_coup_bonus_mega = c.megas;
        ModelPartieMatch3::achat_coup_bonus_super = c.supers;
        EXPECT_FALSE(CaseMatch3::DoIHaveChangingForAchat());
        CaseMatch3::GetARandomPieceAndSetItAsSuperOrMega();
        EXPECT_EQ(countCells([](const CaseMatch3& x) { return x.WannaChangeForCoupsAchetesMega; }), c.expectMegas);
        EXPECT_EQ(countCells([](const CaseMatch3& x) {
                      return x.WannaChangeForCoupsAchetesSuperHori || x.WannaChangeForCoupsAchetesSuperVerti;
                  }),
                  c.expectLines);
        EXPECT_EQ(CaseMatch3::PiecesWannaChange.size(), static_cast<std::size_t>(c.expectMegas + c.expectLines));
        // Mushrooms and specials are never candidates.
        EXPECT_FALSE(cell(1, 0).IsAWannaChangeForAchat());
        EXPECT_FALSE(cell(1, 1).IsAWannaChangeForAchat());
    }
    // The purchase carries out the last promise: five line clearers.
    CaseMatch3::ChangeAllMyWanna();
    EXPECT_FALSE(CaseMatch3::DoIHaveChangingForAchat());
    EXPECT_EQ(countCells([](const CaseMatch3& x) { return x.IsASuper(); }), 5);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), Match3SFX::CreationSuperNormal), 5);
}

TEST_F(FallsAndEndOfRound, MovesLeftBecomeMushroomsThenTheExplosionsStart) {
    BuildColours({"23452", "34523", "....."});
    ModelPartieMatch3::SetMove(4);
    CaseMatch3::GetARandomPieceAndSetItAsChampi();
    EXPECT_EQ(ModelPartieMatch3::Move(), 3);
    run(0.29);
    EXPECT_EQ(ModelPartieMatch3::Move(), 3);
    run(0.92);
    EXPECT_EQ(ModelPartieMatch3::Move(), 0);
    EXPECT_EQ(countCells([](const CaseMatch3& x) { return x.IsAChampi(); }), 4);
    EXPECT_FALSE(MessageDansVitre::HideMsg);
    run(0.3);  // no move left: the glass hides its text and the explosions begin
    EXPECT_TRUE(MessageDansVitre::HideMsg);
    EXPECT_TRUE(UITexts::OnlyChampis);
    EXPECT_TRUE(ControllerM3::BloqueSonExplosion);
}

TEST_F(FallsAndEndOfRound, TheFallOffRunsOncePerRoundAndStopsWithItsBoard) {
    BuildColours({"1234", "3412", "...."});
    CaseMatch3::ExplosionsFin();  // nothing special: the mushrooms are marked at once
    EXPECT_EQ(countCells([](const CaseMatch3& x) { return x.IsAChampi() && x.breadyforexplosionForced(); }), 2);
    run(0.5);  // the fall-off 0.5 s after; the re-armed check 0.2 s after finds it done
    EXPECT_FALSE(ControllerM3::BloqueSonExplosion);
    run(1.0);
    EXPECT_EQ(endOfLevel, 1);
    const auto& calls = view(0, 1).calls;
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& s) { return s.rfind("tween", 0) == 0; }),
              1);  // tweened off once, not twice
    EXPECT_FALSE(ControllerM3::BloqueSonExplosion);

    // A chain whose board was rebuilt stops.
    BuildColours({"1234", "3412", "...."});
    CaseMatch3::ExplosionsFin();
    BuildColours({"1234", "3412", "...."});
    run(2.0);
    EXPECT_EQ(endOfLevel, 1);
}

TEST_F(FallsAndEndOfRound, SpecialsPushTheMushroomCheckBack) {
    BuildColours({"H2X4", "3412", "...."});
    CaseMatch3::ExplosionsFin();
    const int before = forcedSteps;
    run(3.25);
    EXPECT_EQ(forcedSteps, before);  // the re-armed check waits for 0.8 + 2.3 + 0.2 s
    run(0.1);
    EXPECT_EQ(forcedSteps, before + 1);  // still exploding: one forced step, then 0.5 s more
}

TEST_F(FallsAndEndOfRound, FallOffDurationsStayPositive) {
    for (int i = 0; i < 20; ++i) {
        EXPECT_GT(CaseMatch3::FallOffSeconds(i, -0.8f), 0.0f);
        EXPECT_GT(CaseMatch3::FallOffSeconds(i, 0.8f), 0.0f);
    }
    EXPECT_FLOAT_EQ(CaseMatch3::FallOffSeconds(0, 0), 3.0f);
}

}  // namespace
