// The level screen's HUD panels drawn offscreen: the HUD in play with the
// glass panel and its gauges, a centre message with the remaining-cells
// bubble, the remaining-cells message, a help panel and the transition,
// each saved as a picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/LocaleParser.h"
#include "app/TextesHorsLigne.h"
#include "match3/model/ModelChampisM3.h"
#include "match3/model/ModelObjectifM3.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/GestionRayonsVertHori.h"
#include "match3/runtime/CasesRestantes.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/view/FondVitre.h"
#include "match3/view/GestionTuto.h"
#include "match3/view/InfoBulleNBCasesRestantes.h"
#include "match3/view/JaugeJellies.h"
#include "match3/view/Match3BoardScene.h"
#include "match3/view/Match3ViewElements.h"
#include "match3/view/MenuDefilantVertical.h"
#include "match3/view/MessageDansVitre.h"
#include "match3/view/TexteScalable.h"
#include "match3/view/TransitionLevels.h"
#include "match3/view/UITexts.h"
#include "platform/AudioBackend.h"
#include "platform/ImageCodec.h"
#include "platform/SavedPreferences.h"
#include "support/LevelScreenFixture.h"
#include "support/OffscreenPlayerFixture.h"
#include "support/ScratchDir.h"

using platform::GameObject;
using platform::PixelImage;

namespace {

// Drives a real level screen offscreen and saves pictures of its panels. Each test calls
// Construire for a settled level 3, draws a reference frame, starts one view, runs frames for its
// animation, then draws again. Sauver writes the picture, and differing counts changed pixels
// between two frames, so the checks prove that something appeared, not how it looks. The order
// matters: a view started before the reference frame would be in both pictures.
class Match3HudPanelsRender : public testing_support::LevelScreenFixture<testing_support::OffscreenPlayerFixture> {
protected:
    Match3HudPanelsRender() {
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
        // Opening the help adds to the count saved under this key, so it is cleared before and
        // after each test to keep one test's openings from the next.
        platform::savedPreferences().DeleteKey(GestionTuto::CleVu);
    }
    ~Match3HudPanelsRender() override {
        platform::savedPreferences().DeleteKey(GestionTuto::CleVu);
    }
    void Sauver(const PixelImage& shot, const char* nom) {
        const char* dir = std::getenv("ZF_SHOT_DIR");
        const std::filesystem::path out = dir ? std::filesystem::path(dir) : testing_support::ScratchDir("zf-m3-panels");
        std::filesystem::create_directories(out);
        std::string error;
        // EXPECT rather than ASSERT: a picture that can't be written fails the test, but its
        // remaining checks still run.
        EXPECT_TRUE(platform::writePng(shot, (out / nom).string(), &error)) << error;
    }
    void Construire() {
        // The same size as ecran(); the two must change together, or the comparisons cover the
        // wrong area.
        player->backend().resize(576, 1024);
        run(1);
        ModelPartieMatch3::niveau = 3;
        ASSERT_TRUE(Match3BoardScene::Build(engine(), 3));
        run(2);
        ControllerM3::InstallLevelHooks();
        ModelPartieMatch3::SetMove(4);
        // The panel as the moves message leaves it.
        FondVitre::NoLevels = false;
        FondVitre::ForceUpdate = true;
        MessageDansVitre::DontShowTexte = false;
        MessageDansVitre::ShowMsg = true;
        JaugeJellies::CantUpdateJauge = false;
        ControllerM3::InPause = false;
        if (ControllerM3::MyElements) ControllerM3::MyElements->UpdateElements();
        run(90);
    }
    const platform::RectI ecran() const { return {0, 0, 576, 1024}; }
};

}  // namespace

TEST_F(Match3HudPanelsRender, TheHudInPlayACentreMessageAndTheBubble) {
    ASSERT_TRUE(started);
    Construire();
    PixelImage jeu = drawFrame();
    Sauver(jeu, "match3-hud-glass-panel.png");

    TexteScalable::Lance(TexteScalable::TexteAAff::Compliment2);
    InfoBulleNBCasesRestantes::AnimDeLinfoBulle();
    run(30);
    PixelImage message = drawFrame();
    Sauver(message, "match3-centre-message.png");
    // Message and bubble start together, so this count can't tell which one was drawn. The bar is
    // low: 1000 of 576 x 1024 = 589824 pixels, about 0.2 %.
    EXPECT_GT(differing(jeu, message, ecran()), 1000);
}

TEST_F(Match3HudPanelsRender, TheRemainingCellsMessage) {
    ASSERT_TRUE(started);
    Construire();
    PixelImage avant = drawFrame();
    CasesRestantes::Creer();
    run(40);
    PixelImage message = drawFrame();
    Sauver(message, "match3-remaining-cells-message.png");
    EXPECT_GT(differing(avant, message, ecran()), 1000);
}

TEST_F(Match3HudPanelsRender, AHelpPanelAndTheTransition) {
    ASSERT_TRUE(started);
    // Set before the level is built, as the harvest panel words them: 40 mushrooms, and 600
    // seconds shown as 10 minutes.
    ModelObjectifM3::champi = 40;
    ModelChampisM3::destruction = 600;
    ModelChampisM3::actif = true;
    Construire();
    PixelImage avant = drawFrame();
    GestionTuto::LanceCourant();
    run(30);
    PixelImage aide = drawFrame();
    Sauver(aide, "match3-help-panel.png");
    EXPECT_GT(differing(avant, aide, ecran()), 1000);
    run(10);
    GestionTuto::SwapRequested = true;
    run(30);
    PixelImage recolte = drawFrame();
    Sauver(recolte, "match3-help-panel-harvest.png");
    // Compared with the previous panel, not with the bare level, so a help stuck on its first
    // panel fails here.
    EXPECT_GT(differing(aide, recolte, ecran()), 1000);
    // Three requests leave the harvest, piggy-bank and contest panels, and the fourth is spare. At
    // 60 frames a second, 80 frames last about 1.33 s, past the 1.2 s the help wants between two
    // taps around the menu's unfolding.
    for (int k = 0; k < 4; ++k) {
        run(80);
        GestionTuto::SwapRequested = true;
    }
    run(60);
    ASSERT_FALSE(GestionTuto::AnimTutoEnCours);

    TransitionLevels::Creer();
    run(20);
    Sauver(drawFrame(), "match3-level-transition.png");
}

// The menu unfolded over a board: the board goes with its frame.
TEST_F(Match3HudPanelsRender, TheUnfoldedMenuTakesTheBoardAway) {
    ASSERT_TRUE(started);
    Construire();
    PixelImage jeu = drawFrame();
    ASSERT_NE(MenuDefilantVertical::Current(), nullptr);
    ASSERT_TRUE(testing_support::openPlayWithTheMovesMessage([this] { run(1); }));
    ASSERT_TRUE(testing_support::tapLevelMenu());
    run(72);
    ASSERT_TRUE(MenuDefilantVertical::bDeplie);
    PixelImage menu = drawFrame();
    Sauver(menu, "match3-menu-unfolded-board.png");
    // Where the board's frame was, only the level's background is left.
    const platform::RectI bord{12, 180, 8, 540};
    // The strip holds 8 x 540 = 4320 pixels, so nearly a quarter of them must change.
    EXPECT_GT(differing(jeu, menu, bord), 1000);
}
