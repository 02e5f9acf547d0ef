// The distributor's mushroom drop on the level screen: the flying copy's
// life, the hit piece's bump, overlapping drops and a piece gone mid-flight.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "match3/rules/BoardState.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/CreationTableau.h"
#include "match3/runtime/Poop_A_champi_Distri.h"
#include "match3/view/Match3Scene.h"
#include "match3/view/Match3SFX.h"
#include "match3/rules/SonsMatch3.h"
#include "platform/AudioBackend.h"
#include "platform/Engine.h"
#include "platform/Templates.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace {

using platform::GameObject;
using platform::ui::RectTransform;

// Layer that receives the flying copies. Both the count of copies and the lookup of a single copy
// go through this path.
constexpr const char* kCouche = "Canvas x2/Canvas Jeu Portrait/PlacementPlateauPortrait/FxFrontChampiUI";
constexpr const char* kPieces = "Canvas x2/Canvas Jeu Portrait/PlacementPlateauPortrait/Cadre/Pieces";

class Poop_A_champi_DistriTest : public testing_support::EngineFixture {
protected:
    Poop_A_champi_DistriTest() {
        // The audio backend is set before the scene is built, and the sound hook after the first
        // frame, so sounds from building the scene are not recorded.
        platform::setAudio(&audio);
        Match3Scene::Build(engine());
        frames(1);
        Match3SFX::PlayFXHook = platform::Delegate<int>::lambda([this](int id) { sons.push_back(id); });
    }
    ~Poop_A_champi_DistriTest() override {
        // Each root is looked up first, so one that does not exist is skipped.
        for (const char* r : {"Match3", "Canvas", "Canvas x2", "Main Camera"})
            if (GameObject* o = engine().find(r)) engine().destroyImmediate(o);
        // The hook captures this fixture and the backend is one of its members, so both are
        // detached before the fixture goes away.
        Match3SFX::PlayFXHook = {};
        BoardState::ResetAtScreenStart();
        ControllerM3::ResetForTesting();
        platform::setAudio(nullptr);
    }
    GameObject* piece(float x, float y) {
        GameObject* p = engine().templates().instantiate("Item_1_1", engine().find(kPieces));
        RectTransform::of(*p).setAnchoredPosition({x, y});
        return p;
    }
    int vols() {
        GameObject* c = engine().find(kCouche);
        int n = 0;
        // Names are matched by prefix, so a copy with a suffix after the base name counts too.
        for (std::size_t i = 0; i < c->childCount(); ++i) n += c->child(i)->name().rfind("stChampiDistrib", 0) == 0;
        return n;
    }
    static float echelle(GameObject* o) { return o->transformOrNull()->localScale().x; }

    platform::NullAudioBackend audio;
    std::vector<int> sons;
};

TEST_F(Poop_A_champi_DistriTest, AMushroomFliesOntoThePieceWhichBumpsWhenHit) {
    ASSERT_TRUE(ControllerM3::CoupRestantPortrait);
    GameObject* p = piece(250, -350);
    Poop_A_champi_Distri::PoopMyChampi(p);
    EXPECT_EQ(std::count(sons.begin(), sons.end(), int(SonsMatch3::TransformChampi)), 1);
    ASSERT_EQ(vols(), 1);
    EXPECT_NE(Poop_A_champi_Distri::PosInitiale.x, Poop_A_champi_Distri::PosFinale.x);
    // Frames last 1/60 s: 12 make 0.2 s, and the 13 that follow reach about 0.417 s, just beyond
    // the hit at 0.4 s.
    frames(12);  // 0.2 s: scaled in
    GameObject* vol = engine().find(std::string(kCouche) + "/stChampiDistrib");
    ASSERT_TRUE(vol);
    EXPECT_NEAR(echelle(vol), 1, 0.05);
    EXPECT_NEAR(echelle(p), 1, 1e-4);
    frames(13);  // just past 0.4 s: the copy gone, the piece hit
    EXPECT_EQ(vols(), 0);
    EXPECT_LT(echelle(p), 0.95f);  // bumped from 0.7, on its way back
    frames(10);
    EXPECT_NEAR(echelle(p), 1, 1e-3);
}

TEST_F(Poop_A_champi_DistriTest, OverlappingDropsKeepTheirOwnCopyAndAGonePieceOnlyLosesItsBump) {
    GameObject* a = piece(150, -250);
    GameObject* b = piece(450, -550);
    Poop_A_champi_Distri::PoopMyChampi(a);
    // 0.3 s is shorter than the 0.4 s flight, so the first copy is still in the air when the
    // second starts.
    frames(18);  // 0.3 s later, as the end of a round drops them
    Poop_A_champi_Distri::PoopMyChampi(b);
    EXPECT_EQ(vols(), 2);
    // The copy for b must finish its flight and vanish although its target no longer exists.
    engine().destroy(b);  // gone before it is hit
    frames(30);
    EXPECT_EQ(vols(), 0);
    frames(30);
    EXPECT_NEAR(echelle(a), 1, 1e-3);
    Poop_A_champi_Distri::PoopMyChampi(nullptr);  // no piece: nothing at all
    EXPECT_EQ(vols(), 0);
    // Two drops give two sounds; the null piece adds neither a copy nor a sound.
    EXPECT_EQ(std::count(sons.begin(), sons.end(), int(SonsMatch3::TransformChampi)), 2);
}

TEST_F(Poop_A_champi_DistriTest, TheBoardRulesReachTheDropByCell) {
    // The hook is emptied first, so finding it set proves that InstallLevelHooks did it.
    Poop_A_champi_Distri::PoopMyChampiHook = {};
    CreationTableau::InstallLevelHooks();
    EXPECT_FALSE(Poop_A_champi_Distri::PoopMyChampiHook.isNull());
    Poop_A_champi_Distri::PoopMyChampi(0, 0);  // no board: no drop, no fault
    EXPECT_EQ(vols(), 0);
}

}  // namespace
