// The in-level help's four panels and the tap-here label.
#include <gtest/gtest.h>

#include <string>

#include "app/LocaleParser.h"
#include "app/TextesHorsLigne.h"
#include "match3/model/ModelChampisM3.h"
#include "match3/model/ModelObjectifM3.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/GestionRayonsVertHori.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/view/ClaquezIci.h"
#include "match3/view/GestionTuto.h"
#include "match3/view/Match3BoardScene.h"
#include "match3/view/MenuDefilantVertical.h"
#include "match3/view/UITexts.h"
#include "net/ModelTexte.h"
#include "platform/AudioBackend.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SavedPreferences.h"
#include "platform/ui/Input.h"
#include "platform/ui/RichTextLabel.h"
#include "support/EngineFixture.h"
#include "support/LevelScreenFixture.h"

using platform::GameObject;

namespace {

class Match3InLevelHelpTest : public testing_support::LevelScreenFixture<testing_support::EngineFixture> {
protected:
    Match3InLevelHelpTest() {
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
        platform::savedPreferences().DeleteKey(GestionTuto::CleVu);
    }
    ~Match3InLevelHelpTest() override {
        Detruire();
        platform::savedPreferences().DeleteKey(GestionTuto::CleVu);
    }
    void Detruire() {
        for (const char* r : {"Match3", "Canvas", "Canvas x2", "Main Camera"})
            if (GameObject* o = engine().find(r)) engine().destroyImmediate(o);
    }
    void Construire(int niveau) {
        ASSERT_TRUE(Match3BoardScene::Build(engine(), 3));
        ModelPartieMatch3::niveau = niveau;
        frames(2);
        ASSERT_NE(GestionTuto::Courant.get(), nullptr);
        ControllerM3::InstallLevelHooks();
        ControllerM3::InPause = false;
    }
    GestionTuto& aide() { return *GestionTuto::Courant; }
    // A player's tap on the panel shown (on the dimmed screen between two panels).
    void Taper() {
        const int montre = aide().PanneauMontre();
        GameObject* o = montre >= 0 ? aide().MesGameobjets[static_cast<std::size_t>(montre)].get() : aide().Cible.get();
        ASSERT_NE(o, nullptr);
        platform::ui::Input::tap(platform::ui::Input::screenPointOf(*o));
    }
    int vus() { return platform::savedPreferences().GetInt(GestionTuto::CleVu, 0); }

};

// Opened with the menu folded: bonus, harvest, then the menu unfolds and the
// piggy-bank panel comes 0.75 s after the tap, the next tap counts only 1.2 s
// on, then the contest, and the end folds the menu back and frees the board.
TEST_F(Match3InLevelHelpTest, TheFourPanelsAdvanceOnTaps) {
    ModelObjectifM3::champi = 40;
    ModelChampisM3::destruction = 600;
    ModelChampisM3::actif = true;
    Construire(3);
    ModelPartieMatch3::autorise = true;
    ASSERT_FALSE(MenuDefilantVertical::bDeplie);
    GestionTuto::LanceCourant();
    EXPECT_EQ(vus(), 1);
    EXPECT_TRUE(GestionTuto::AnimTutoEnCours);
    EXPECT_TRUE(BoardState::PlayingTuto);
    EXPECT_TRUE(aide().Cible->activeSelf());
    engine().runFor(0.4);
    EXPECT_EQ(aide().PanneauMontre(), 1);
    EXPECT_EQ(aide().txtTuto2->text(), ModelTexte::GetTexte(2254).value_or("?"));
    Taper();  // too soon: dropped
    engine().runFor(0.1);
    EXPECT_EQ(aide().PanneauMontre(), 1);
    engine().runFor(0.2);
    Taper();
    engine().runFor(0.4);
    EXPECT_EQ(aide().PanneauMontre(), 0);
    EXPECT_EQ(aide().txtTuto1->text(),
              "Harvest the mushrooms! Gather 40 of them: each harvest lasts 10 minutes.");
    engine().runFor(0.3);
    Taper();
    engine().runFor(0.5);
    EXPECT_EQ(aide().PanneauMontre(), -1);
    EXPECT_TRUE(MenuDefilantVertical::bDeplie);
    engine().runFor(0.5);
    EXPECT_EQ(aide().PanneauMontre(), 2);
    EXPECT_NE(aide().txtTuto3->text().find("<br><br><br>"), std::string::npos);
    Taper();  // 1.0 s after the last: still too soon
    engine().runFor(0.3);
    EXPECT_EQ(aide().PanneauMontre(), 2);
    Taper();
    engine().runFor(0.4);
    EXPECT_EQ(aide().PanneauMontre(), 3);
    engine().runFor(0.3);
    GestionTuto::LanceCourant();  // a second start while it runs: ignored
    EXPECT_EQ(vus(), 1);
    Taper();
    engine().runFor(0.6);
    EXPECT_EQ(aide().PanneauMontre(), -1);
    EXPECT_FALSE(GestionTuto::AnimTutoEnCours);
    EXPECT_FALSE(BoardState::PlayingTuto);
    EXPECT_FALSE(aide().Cible->activeSelf());
    EXPECT_FALSE(MenuDefilantVertical::bDeplie);
}

TEST_F(Match3InLevelHelpTest, OpeningsCountDoubleFromLevelFive) {
    Construire(5);
    GestionTuto::LanceCourant();
    EXPECT_EQ(vus(), 2);
    for (int k = 0; k < 5; ++k) {
        engine().runFor(1.3);
        Taper();
    }
    engine().runFor(1);
    ASSERT_FALSE(GestionTuto::AnimTutoEnCours);
    GestionTuto::LanceCourant();
    EXPECT_EQ(vus(), 4);
}

// Leaving the screen during the help never leaves the next board locked.
TEST_F(Match3InLevelHelpTest, LeavingDuringTheHelpFreesTheBoard) {
    Construire(3);
    GestionTuto::LanceCourant();
    ASSERT_TRUE(BoardState::PlayingTuto);
    Detruire();
    EXPECT_FALSE(BoardState::PlayingTuto);
    EXPECT_FALSE(GestionTuto::AnimTutoEnCours);
}

// The tap-here label: never for a multiplier of 1; with 2 it shows once the
// board is idle (first check 30 s in), locks the board, and the help hides it.
TEST_F(Match3InLevelHelpTest, TheTapHereLabelShowsForABonusUntilTheHelpOpens) {
    ModelPartieMatch3::bonus_multiplicateur = 2;
    Construire(3);
    ASSERT_NE(aide().MonClaquage.get(), nullptr);
    GameObject* o = &aide().MonClaquage->gameObject();
    o->parent()->parent()->SetActive(true);  // the bonus panel, shown in its mode
    frames(1);
    ControllerM3::_isActive = true;
    ControllerM3::AnimLancementEnCours = false;
    engine().runFor(29);
    EXPECT_FALSE(ClaquezIci::IsPlaying);
    engine().runFor(2);
    EXPECT_TRUE(ClaquezIci::IsPlaying);
    GestionTuto::LanceCourant();
    EXPECT_FALSE(ClaquezIci::IsPlaying);
    engine().runFor(20);
    EXPECT_FALSE(ClaquezIci::IsPlaying) << "the help was seen";
}

}  // namespace
