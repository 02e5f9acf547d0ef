/*
 * Drives a colour bomb's ray emitter on small boards and checks which cells it targets, how its
 * rays are ordered and shaped, and what it leaves behind. A recording view collects what the
 * emitter tells it, so rays and bursts can be compared as plain data. Tests build a board, create
 * an emitter, set its fields and only then step the engine, because the first step starts it. The
 * count of active emitters is static and outlives both emitter and board, so the fixture zeroes
 * it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "BoardFixture.h"
#include "match3/rules/EnvoiDeRayon.h"
#include "match3/rules/JellyGestion.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace {

// The records grow for the whole test, since the fixture gives this one instance to all its
// emitters.
struct RecordingBomb : ColourBombView {
    void Appear() override { ++appeared; }
    void ShootRay(const LightningRay& r) override { rays.push_back(r); }
    void Burst(int i, int j, float, float) override { bursts.emplace_back(i, j); }
    void ShrinkOut(float) override { ++shrunk; }
    int appeared = 0, shrunk = 0;
    std::vector<LightningRay> rays;
    std::vector<std::pair<int, int>> bursts;
};

class ColourBombs : public match3_testing::BoardFixture {
protected:
    ColourBombs() { EnvoiDeRayon::CombienDeMegasActuelement = 0; }
    ~ColourBombs() override {
        JellyGestion::Reset();
        // The hook can hold a lambda that captures a test's local variable by reference, so it
        // must not stay installed after that test.
        BoardState::GestionDesExplosionsforceesHook = {};
    }
    // A code gives jelly, colour and piece type, one digit each: 121 is a Normal blue piece
    // without jelly, 221 the same on pink, 134 a Mega of colour 3.
    void Board(const std::vector<std::string>& codes) {
        Build(codes);
        platform::GameObject::Create("Jellies")->addComponent<JellyGestion>()->InitializeM3();
    }
    // The engine owns the object, so the reference is valid only until the emitter is destroyed.
    EnvoiDeRayon& Emitter(int colour, float x = 0, float y = 0) {
        auto* e = platform::GameObject::Create("Emitter")->addComponent<EnvoiDeRayon>();
        e->ColorIWannaDestroy = colour;
        e->anchoredX = x;
        e->anchoredY = y;
        e->view = bomb;
        return *e;
    }
    std::shared_ptr<RecordingBomb> bomb = std::make_shared<RecordingBomb>();
};

TEST_F(ColourBombs, TargetsEveryPieceOfTheColourButColourBombsAndShootsAfterTheWait) {
    Board({"121 131 124", "141 121 151"});  // blue pieces at [0, 0] and [1, 1]; a blue colour bomb
    auto& e = Emitter(2);
    e.ICommanditaire = 0;
    e.JCommanditaire = 2;
    // The emitter destroys itself when done, after which e dangles; the Ref can still be asked.
    platform::Ref<EnvoiDeRayon> ref(&e);
    engine().step(0.1);  // starts
    EXPECT_EQ(EnvoiDeRayon::CombienDeMegasActuelement, 1);
    EXPECT_EQ(e.ListeItems.size(), 2u);
    EXPECT_FALSE(BoardState::bCanAct);
    engine().runFor(5.6, 0.1);  // 5.7 s in: nothing yet
    EXPECT_TRUE(bomb->rays.empty());
    engine().runFor(0.2, 0.1);
    EXPECT_EQ(bomb->rays.size(), 1u);
    engine().runFor(2.0, 0.05);
    EXPECT_EQ(bomb->rays.size(), 2u);
    EXPECT_EQ(bomb->bursts.size(), 2u);
    EXPECT_TRUE(cell(0, 0).breadyforexplosionForced());
    EXPECT_TRUE(cell(1, 1).breadyforexplosionForced());
    EXPECT_FALSE(cell(0, 2).breadyforexplosionForced());
    EXPECT_EQ(bomb->shrunk, 1);
    EXPECT_FALSE(ref);  // destroyed itself
    EXPECT_EQ(EnvoiDeRayon::CombienDeMegasActuelement, 0);
}

TEST_F(ColourBombs, RaysGoOutInDescendingAngleWithTheirScaleAndFill) {
    // From an emitter at (300, -300): [0, 0] lies at 135 deg, [1, 3] at 90, [4, 3] at -90.
    Board({"121 131 131 131 131", "131 141 141 121 141", "151 161 131 141 131", "141 131 151 161 151",
           "131 141 161 121 131"});
    // Cells lie 100 units apart with y pointing up, so [1, 3] is at (300, -100), straight above
    // this emitter.
    auto& e = Emitter(2, 300, -300);
    e.DelaiAvantpremierRayon = 0;
    engine().runFor(1.0, 0.05);
    ASSERT_EQ(bomb->rays.size(), 3u);
    EXPECT_EQ(bomb->rays[0].angle, 135);
    EXPECT_EQ(bomb->rays[1].angle, 90);
    EXPECT_EQ(bomb->rays[2].angle, -90);
    const float d = std::sqrt(2.0f) * 300;  // 424 units: a short ray
    EXPECT_FLOAT_EQ(bomb->rays[0].scale, 0.695f);
    // 424.26 / 700 = 0.606, / 0.695 = 0.872, * 0.89 = 0.776.
    EXPECT_NEAR(bomb->rays[0].fill, d / 700 / 0.695f * 0.89f, 1e-5);
}

TEST_F(ColourBombs, FarTargetsGetAFullRayAndMushroomTargetsIncludeMushroomMegas) {
    Board({"114 131 131 131 131 131 131 131 131 111", "131 131 131 131 131 131 131 131 131 131"});
    auto& e = Emitter(1, 0, 0);
    e.DelaiAvantpremierRayon = 0;
    engine().runFor(1.0, 0.05);
    ASSERT_EQ(bomb->rays.size(), 2u);  // the mushroom Mega is a target
    // Same angle: the one visited later ([0, 0], under the emitter) goes first.
    EXPECT_EQ(bomb->rays[0].j, 0);
    // Both values stop growing with distance: 900 / 700 * 0.89 would give a fill of 1.14.
    EXPECT_FLOAT_EQ(bomb->rays[1].scale, 1.0f);  // 900 units away
    EXPECT_FLOAT_EQ(bomb->rays[1].fill, 0.89f);
}

// Touching targets share one jelly: in the first case only [1, 1] is on pink, yet [1, 0] gets pink
// pending.
TEST_F(ColourBombs, TargetsLeaveTheJellyOfTheirGroup) {
    struct Case {
        std::vector<std::string> board;
        int pending;   // on the target at [1, 0]
        int launcher;  // the launching cell [0, 1] afterwards
    };
    const Case cases[] = {
        {{"131 134", "121 221"}, JellyGestion::Pink, JellyGestion::Pink},   // a pink target
        {{"131 134", "521 121"}, JellyGestion::Green, JellyGestion::Green},  // only green
        {{"131 134", "121 121"}, JellyGestion::NothingPending, JellyGestion::Empty},  // neither: nothing written
    };
    for (const auto& c : cases) {
        Board(c.board);
        auto& e = Emitter(2);
        e.ICommanditaire = 0;
        e.JCommanditaire = 1;
        // One short step is enough, because the jelly is settled when the emitter starts, before
        // its wait ends.
        engine().step(0.01);
        EXPECT_EQ(JellyGestion::Pending(1, 0), c.pending);
        EXPECT_EQ(cell(0, 1).JellyType(), c.launcher);
        EXPECT_EQ(cell(0, 0).JellyType(), JellyGestion::Empty);  // a single Mega: [0, 0] is no launching cell
        // This emitter is still waiting and would otherwise live on into the next case's board.
        engine().destroy(&e.gameObject());
        engine().step(0.01);
    }
}

TEST_F(ColourBombs, HyperDoubleMakesLineClearersAndComboExplodesAtOnce) {
    Board({"121 131", "141 121"});
    auto& hyper = Emitter(2);
    hyper.DelaiAvantpremierRayon = 0;
    hyper.RayonHyperDouble = true;
    engine().runFor(0.6, 0.05);
    EXPECT_TRUE(cell(0, 0).IsASuper());
    EXPECT_TRUE(cell(1, 1).IsASuper());
    EXPECT_FLOAT_EQ(cell(0, 0).ValeurBeforeExplosionForcee(), 0.8f);

    int forced = 0;
    BoardState::GestionDesExplosionsforceesHook = platform::Callback::lambda([&] { ++forced; });
    Board({"121 131", "141 121"});
    auto& combo = Emitter(2);
    combo.DelaiAvantpremierRayon = 0;
    combo.IsInCombo = true;
    engine().runFor(0.6, 0.05);
    // The hook runs once for each of the two blue targets.
    EXPECT_EQ(forced, 2);
    EXPECT_FLOAT_EQ(cell(0, 0).ValeurBeforeExplosionForcee(), 0.0f);
}

TEST_F(ColourBombs, AnEmitterDestroyedWithItsBoardNeverStopsTheNextBoardFalling) {
    Board({"121 131", "141 121"});
    auto& e = Emitter(2);
    engine().step(0.1);
    EXPECT_EQ(EnvoiDeRayon::CombienDeMegasActuelement, 1);
    engine().destroy(&e.gameObject());  // the screen clears the board's layers
    engine().step(0.1);
    EXPECT_EQ(EnvoiDeRayon::CombienDeMegasActuelement, 0);

    auto& late = Emitter(2);
    engine().step(0.1);
    // Building the board puts the count back to 0 while this emitter lives, so its later
    // destruction must not subtract one and leave -1.
    Board({"121 131", "141 121"});  // a new board while it lives
    EXPECT_EQ(EnvoiDeRayon::CombienDeMegasActuelement, 0);
    engine().destroy(&late.gameObject());
    engine().step(0.1);
    EXPECT_EQ(EnvoiDeRayon::CombienDeMegasActuelement, 0);  // not below
}

}  // namespace
