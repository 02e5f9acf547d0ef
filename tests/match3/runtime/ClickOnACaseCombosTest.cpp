#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardHostFixture.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/rules/ClickOnACase.h"
#include "match3/rules/JellyGestion.h"
#include "match3/runtime/ControllerM3.h"
#include "platform/Engine.h"

namespace m3host {
namespace {

class ClickOnACaseCombosTest : public BoardHostFixture {
protected:
    CaseMatch3& cell(int i, int j) { return BoardState::Cases()->at(i, j); }
    RecordingPieceView& overlayOf(int i, int j) {
        return static_cast<RecordingPieceView&>(*cell(i, j).clickOnCase->Blockage);
    }
    static bool played(const RecordingPieceView& v, const std::string& call) {
        for (const auto& c : v.calls)
            if (c.rfind(call, 0) == 0) return true;
        return false;
    }
};

TEST_F(ClickOnACaseCombosTest, BreakingIceOrAPrisonFreesThePieceAndUsesTheExplosionUp) {
    SetPlan({"331 441 121", "121 331 131"});
    Build();
    auto& ice = cell(0, 0);
    ice.CaseIsReadyToExplose(true);
    auto overlay = ice.clickOnCase->Blockage;
    ice.DestructionBlockage();
    EXPECT_EQ(ice.item->case_type, ModelItemM3::CasePlain);
    EXPECT_FALSE(ice.clickOnCase->CantBeChosen);
    EXPECT_FALSE(ice.breadyforexplosionOrExplosionForcee());
    EXPECT_EQ(ice.clickOnCase->Blockage, nullptr);
    EXPECT_FALSE(overlay->Exists());
    EXPECT_TRUE(played(view(0, 0), "effect FxGlaceBreak"));
    EXPECT_EQ(ice.item->item_color, 3);  // the piece stays

    auto& prison = cell(0, 1);
    prison.DestructionBlockage();
    EXPECT_EQ(prison.item->case_type, ModelItemM3::CasePlain);
    EXPECT_FALSE(played(view(0, 1), "effect"));
    EXPECT_EQ(sounds, (std::vector<int>{15, 16}));

    // A board-wide blast crosses the blocker: the freed piece still explodes.
    auto& crossed = cell(1, 1);
    crossed.ExploseAcrossBlockage = true;
    crossed.breadyforexplosionForced(true);
    crossed.DestructionBlockage();
    EXPECT_TRUE(crossed.breadyforexplosionForced());

    // A plain cell has nothing to break.
    sounds.clear();
    cell(0, 2).CaseIsReadyToExplose(true);
    cell(0, 2).DestructionBlockage();
    EXPECT_TRUE(cell(0, 2).breadyforexplosion());
    EXPECT_TRUE(sounds.empty());
}

TEST_F(ClickOnACaseCombosTest, APieceBecomesAnExplodingMushroom) {
    SetPlan({"131 121 132", "121 131 121"});
    Build();
    auto& c = cell(0, 0);
    view(0, 0).SetAnchoredPosition(3, 4);  // still sliding
    c.IsAChampiReadyToexplodeC9(true);
    c.BecomeAChampi(0.7f);
    EXPECT_EQ(c.item->item_color, 1);
    EXPECT_EQ(c.item->item_type, 1);
    EXPECT_EQ(c.clickOnCase->color, 1);
    EXPECT_TRUE(c.ChampiCantChange);
    EXPECT_TRUE(c.breadyforexplosionForced());
    EXPECT_FLOAT_EQ(c.ValeurBeforeExplosionForcee(), 0.7f);
    const auto home = CreationTableau::GetPositionPiece(0, 0);
    EXPECT_FLOAT_EQ(view(0, 0).x, home.x);
    EXPECT_FLOAT_EQ(view(0, 0).alpha, 255);
    EXPECT_EQ(view(0, 0).sprite, 0);
    EXPECT_TRUE(played(view(0, 0), "effect BecomeAchampi 0.36"));
    EXPECT_TRUE(played(view(0, 0), "effect MegaChampiFXPetit 0.3"));
    EXPECT_FALSE(c.IsAChampiReadyToexplodeC9());
    EXPECT_EQ(sounds, (std::vector<int>{5}));

    // A line clearer is not turned (unless the mushroom blast marked it), but
    // loses its mushroom marks all the same.
    auto& special = cell(0, 2);
    special.IsAChampiReadyToexplode(true);
    special.BecomeAChampi(0.7f);
    EXPECT_EQ(special.item->item_color, 3);
    EXPECT_FALSE(special.IsAChampiReadyToexplode());
    special.clickOnCase->ImAChampi = true;
    special.BecomeAChampi(0.2f);
    EXPECT_EQ(special.item->item_color, 1);
}

TEST_F(ClickOnACaseCombosTest, TwoMushroomMegasTurnTheBoardIntoRingsOfMushrooms) {
    SetPlan({"114 114 121 600", "221 521 331 121", "121 121 121 121"});
    Build();
    auto& tapped = cell(0, 1);
    tapped.InstanciateurMegaDoubleMushroooms(true);
    tapped.ExplosionMegaDoubleMushroom(0, 0);
    EXPECT_TRUE(tapped.IsACaseVide());
    EXPECT_TRUE(cell(0, 0).IsACaseVide());
    ASSERT_EQ(views->effects.size(), 1u);
    EXPECT_EQ(views->effects[0], "MegaChampiFX 2 120 0");
    EXPECT_NE(CreationTableau::MegaDoubleMushroomFX.get(), nullptr);
    EXPECT_TRUE(ControllerM3::BloqueSonExplosion);
    // Rings around the tapped cell, 0.3 s apart; blocks stay out; ice keeps
    // its blocker's jelly and gets no mushroom mark.
    EXPECT_NEAR(cell(0, 1).ValeurBeforeExplosionForcee(), 0.165f, 1e-5);
    EXPECT_NEAR(cell(2, 3).ValeurBeforeExplosionForcee(), (2 + 0.55f) * 0.3f, 1e-5);
    EXPECT_FALSE(cell(0, 3).breadyforexplosionForced());
    EXPECT_TRUE(cell(1, 2).breadyforexplosionForced());
    EXPECT_TRUE(cell(1, 2).ExploseAcrossBlockage);
    EXPECT_FALSE(cell(1, 2).IsAChampiReadyToexplodeC9());
    EXPECT_EQ(JellyGestion::Pending(1, 2), JellyGestion::NothingPending);
    EXPECT_EQ(JellyGestion::Pending(1, 1), JellyGestion::Empty);  // green goes
    EXPECT_EQ(JellyGestion::Pending(2, 0), JellyGestion::Pink);
    EXPECT_TRUE(cell(2, 0).IsAChampiReadyToexplodeC9());
    // The single-explosion jelly of both Mega cells: empty becomes pink.
    EXPECT_TRUE(cell(0, 1).IsPink());

    // The burst 1.5 s later; sounds back after the last ring (0.765 s).
    engine().runFor(0.8);
    EXPECT_FALSE(ControllerM3::BloqueSonExplosion);
    engine().runFor(0.8);
    // (The cascade fires the rings meanwhile: only the combination's own effects count here.)
    std::vector<std::string> own;
    for (const auto& e : views->effects)
        if (e.rfind("MegaChampiFX", 0) == 0 || e.rfind("C9", 0) == 0) own.push_back(e);
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[1].rfind("C9 4 ", 0), 0u);
    const auto before = views->effects.size();

    // The second half makes no second large effect.
    tapped.InstanciateurMegaDoubleMushroooms(false);
    tapped.ExplosionMegaDoubleMushroom(0, 0);
    EXPECT_EQ(views->effects.size(), before);
}

TEST_F(ClickOnACaseCombosTest, NothingFiresIntoANewerBoard) {
    SetPlan({"114 114 121", "121 121 121"});
    Build();
    auto oldData = cell(0, 1).clickOnCase;
    oldData->InstanciateurMegaDoubleMushroooms = true;
    oldData->ExplosionMegaDoubleMushroom(0, 0);
    SetPlan({"121 131 141", "121 131 141"});
    Build();
    engine().runFor(2.0);
    EXPECT_EQ(views->effects.size(), 1u);  // no burst over the new board
    // The old board's data changes nothing on the new one.
    oldData->ExplosionMegaDoubleMushroom(0, 0);
    oldData->BecomeAchampi(0.1f);
    EXPECT_EQ(cell(0, 1).item->item_color, 3);
    EXPECT_FALSE(cell(0, 1).breadyforexplosionForced());
}

TEST_F(ClickOnACaseCombosTest, ControllerStepsLiveWithTheSceneNotWithTheirEffect) {
    SetPlan({"114 114 121", "121 121 121"});
    Build();
    cell(0, 1).ExplosionMegaDoubleMushroom(0, 0);
    ASSERT_TRUE(ControllerM3::BloqueSonExplosion);
    // The scene goes before the unmute step: it never runs into the next one.
    engine().destroy(canvas);
    engine().runFor(0.1);
    ControllerM3::BloqueSonExplosion = true;
    engine().runFor(2.0);
    EXPECT_TRUE(ControllerM3::BloqueSonExplosion);
}

}  // namespace
}  // namespace m3host
