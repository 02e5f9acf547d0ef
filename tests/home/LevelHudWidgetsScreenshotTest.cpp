// The level HUD's widgets drawn offscreen over the match-3 screen: the gem
// panel over the out-of-moves prompt, the piggy bubble and the harvest
// panel's reactivate button during play, the doubled mode's tap-here plate, and
// the sliding menu taking the bar out and its own buttons in.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/DataPopUp_CoupsEpuises.h"
#include "app/GameController.h"
#include "app/LocaleParser.h"
#include "app/PopUpsManager.h"
#include "app/SFXManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellServices.h"
#include "app/ShellTemplates.h"
#include "app/TextesHorsLigne.h"
#include "match3/model/ModelChampisM3.h"
#include "match3/model/ModelItemM3.h"
#include "match3/model/ModelObjectifM3.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/model/ModelViesM3.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/CreationTableau.h"
#include "match3/view/BoutonReactiver.h"
#include "match3/view/ClaquezIci.h"
#include "match3/view/Match3Scene.h"
#include "match3/view/MenuDefilantVertical.h"
#include "match3/view/PiggyComingShaking.h"
#include "match3/view/ShowGems.h"
#include "match3/view/UITexts.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "platform/AudioBackend.h"
#include "platform/Clock.h"
#include "platform/ImageCodec.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "support/ScreenshotFixture.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"

using platform::GameObject;

namespace {

std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(""); }

class LevelHudWidgetsScreenshot : public testing_support::ScreenshotFixture {
protected:
    LevelHudWidgetsScreenshot() {
        if (!started) return;
        openLevelScreen([] {
            ModelPartieMatch3::niveau = 3;
            ModelPartieMatch3::SetMove(12);
            ModelViesM3::max = 5;
            ModelViesM3::SetDispo(3);
            ModelJoueur::NbGems = 120;
            ModelJoueur::Tirelire = 35;
            ModelChampisM3::actif = false;
            ModelChampisM3::cout = 25;
        });
    }
    void dansSaBoite(const platform::PixelImage& px, GameObject& root, const std::string& nom) {
        expectLabelsDrawnInTheirBoxes(px, root, nom);
    }
    static void sauver(const platform::PixelImage& px, const std::string& nom) { write(px, "level-hud-widgets", nom); }
    // The doubled mode, with its name and explanation as the server's text table gives them.
    void modeDouble() {
        LocaleParser::SetLocale(LocaleParser::Parse(std::string(TextesHorsLigne::Fichier("en")) +
                                                    "<|>texte65=Double\r\n<|>texte1864=Double bonus: every mushroom counts twice!\r\n"),
                                "");
        ModelPartieMatch3::bonus_multiplicateur = 2;
        UITexts::HaveToUpdate = true;
    }
};

TEST_F(LevelHudWidgetsScreenshot, TheGemPanelCountsTheGemsOverTheOutOfMovesPrompt) {
    if (!started) GTEST_SKIP();
    auto r = std::make_shared<DataPopUp_CoupsEpuises>();
    r->titre = texte(1419);
    r->texte = "You still have 4 cells to colour!";
    r->coupsAchat = 5;
    r->PrixGem = 9;
    PopUpsManager::InstancierPopUp(r);
    engine().runFor(1, 1.0 / 60);
    ASSERT_TRUE(ShowGems::Shown);
    const platform::PixelImage px = drawFrame();
    GameObject* panneau = &ShowGems::Myrect->gameObject();
    EXPECT_EQ(ShowGems::NbGems->text(), "120");
    dansSaBoite(px, *panneau, "gem panel");
    // The panel lies inside the screen, clear of the prompt's buy button.
    const platform::RectI boite = windowRect(*panneau);
    EXPECT_GE(boite.x, 0);
    EXPECT_LE(boite.x + boite.w, px.width());
    EXPECT_GE(boite.y, 0);
    EXPECT_LE(boite.y + boite.h, px.height());
    sauver(px, "gem-panel-out-of-moves");

    // A tap on its button opens the shop, closes the prompt and slides away.
    int boutiques = 0;
    ShellServices::Get().AfficherBoutique = [&boutiques](platform::Callback, bool) { ++boutiques; };
    platform::ui::Input::tap(platform::ui::Input::screenPointOf(ShowGems::stBoutonRecharger->gameObject()));
    engine().runFor(1, 1.0 / 60);
    EXPECT_EQ(boutiques, 1);
    EXPECT_FALSE(ShowGems::Shown);
    EXPECT_EQ(PopUpsManager::ActifPopUpPortrait.get(), nullptr);
    const platform::PixelImage apres = drawFrame();
    EXPECT_EQ(differing(apres, drawFrame(), boite), 0);
    sauver(apres, "gem-panel-gone");
}

TEST_F(LevelHudWidgetsScreenshot, ThePiggyBubbleAndTheReactivateButtonDuringPlay) {
    if (!started) GTEST_SKIP();
    GameObject* info = engine().find("Canvas")->findChild("Match3_portrait/PiggyComingShaking");
    ASSERT_NE(info, nullptr);
    auto* piggy = info->getComponent<PiggyComingShaking>();
    ControllerM3::_isActive = true;
    ControllerM3::InPause = false;
    piggy->SorsMonPiggy();
    ASSERT_TRUE(piggy->IsPlaying);
    // Up and still, before the shake.
    engine().runFor(0.9, 1.0 / 60);
    const platform::PixelImage px = drawFrame();
    dansSaBoite(px, *info, "piggy bubble");
    EXPECT_EQ(piggy->TexteValue->text(), ModelPrincipal::FormatCurrency(35, true));
    sauver(px, "piggy-bubble");

    // The reactivate button's price face, then its word.
    GameObject* bouton = engine().find("Canvas")->findChild("Match3_portrait/Always Show/Fond Mauve (1)/BoutonToReact");
    ASSERT_NE(bouton, nullptr);
    auto* r = bouton->getComponent<BoutonReactiver>();
    ASSERT_NE(r, nullptr);
    engine().runUntil([r] { return r->Price; }, 3, 1.0 / 60);
    const platform::PixelImage prix = drawFrame();
    EXPECT_EQ(r->Texte->text(), "25");
    dansSaBoite(prix, *bouton, "reactivate price");
    sauver(prix, "reactivate-price");
    engine().runUntil([r] { return !r->Price; }, 3, 1.0 / 60);
    const platform::PixelImage mot = drawFrame();
    dansSaBoite(mot, *bouton, "reactivate word");
    sauver(mot, "reactivate-word");
}

// In the doubled mode the idle board brings the tap-here plate over the mode's
// name strip, readable and clear of the gauge's row, in each window.
TEST_F(LevelHudWidgetsScreenshot, TheTapHerePlateStandsOverTheModesNameInEachWindow) {
    if (!started) GTEST_SKIP();
    modeDouble();
    ControllerM3::_isActive = true;
    ControllerM3::InPause = false;
    ASSERT_TRUE(engine().runUntil([] { return ClaquezIci::IsPlaying; }, 45, 1.0 / 30));
    engine().runFor(0.5, 1.0 / 60);
    GameObject* panneau = engine().find("Canvas")->findChild("Match3_portrait/Always Show/Fond Mauve (2)");
    GameObject* plaque = panneau->findChild("Champignons (1)/ClaquezIci");
    GameObject* jauge = panneau->findChild("Champignons (1)/Jauge (1)");
    ASSERT_TRUE(plaque && jauge);
    const struct {
        int largeur, hauteur;
        const char* nom;
    } fenetres[] = {{768, 1024, "tap-here-portrait"}, {384, 512, "tap-here-small"}, {1024, 600, "tap-here-landscape"}};
    for (const auto& f : fenetres) {
        SCOPED_TRACE(f.nom);
        resize(f.largeur, f.hauteur);
        engine().runFor(0.5, 1.0 / 60);
        const platform::PixelImage px = drawFrame();
        dansSaBoite(px, *plaque, f.nom);
        const platform::RectI p = windowRect(*plaque), j = windowRect(*jauge);
        EXPECT_TRUE(p.y + p.h <= j.y + 1 || j.y + j.h <= p.y + 1) << "the plate stands clear of the gauge's row";
        sauver(px, f.nom);
    }
}

// A counter pressed explains itself in a bubble that reads inside its box and
// stays inside the window: the piggy bank under the top bar, the doubled
// mode over the bonus panel.
TEST_F(LevelHudWidgetsScreenshot, APressedCountersBubbleReadsInsideTheWindow) {
    if (!started) GTEST_SKIP();
    modeDouble();
    engine().runFor(0.2, 1.0 / 60);
    const struct {
        const char* zone;
        const char* nom;
    } cas[] = {{"HUD_Movable/layout/groupe_droite/Tirelire/Info", "tooltip-piggy"},
               {"Always Show/Fond Mauve (2)/Champignons (1)/Mode/Info", "tooltip-bonus"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        GameObject* zone = engine().find("Canvas")->findChild(std::string("Match3_portrait/") + c.zone);
        ASSERT_TRUE(zone);
        const auto point = platform::ui::Input::screenPointOf(*zone);
        platform::ui::Input::pointerDown(point);
        engine().runFor(0.4, 1.0 / 60);
        const platform::PixelImage px = drawFrame();
        GameObject* bulle = zone->findChild("Bulle");
        dansSaBoite(px, *bulle, c.nom);
        const platform::RectI r = windowRect(*bulle);
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.w, px.width());
        EXPECT_LE(r.y + r.h, px.height());
        sauver(px, c.nom);
        platform::ui::Input::pointerUp(point);
        engine().runFor(6, 1.0 / 30);
    }
}

// The first harvested mushroom's flight lands: the harvest's piggy-bank
// gauge slides down onto its panel, caught before, during and after.
TEST_F(LevelHudWidgetsScreenshot, TheHarvestGaugeSlidesDownWithTheFirstMushroom) {
    if (!started) GTEST_SKIP();
    // The harvest running, nothing harvested yet, an objective far off.
    ModelChampisM3::actif = true;
    ModelObjectifM3::champi = 10;
    ModelPartieMatch3::bonus_multiplicateur = 1;
    GameObject* jauge = engine().find("Canvas")->findChild("Match3_portrait/Always Show/Fond Mauve (1)/Jauge");
    GameObject* couche = engine().find("Canvas x2/Canvas Jeu Portrait/PlacementPlateauPortrait/FxFrontChampiUI");
    ASSERT_TRUE(jauge && couche);
    const platform::RectI avant = windowRect(*jauge);
    write(drawFrame(), "level-hud-widgets", "harvest-gauge-before");
    // A harvested mushroom's flight, as the board sends it off.
    GameObject* vol = engine().templates().instantiate("stPieceChampiFX", couche);
    platform::ui::RectTransform::of(*vol).setAnchoredPosition({CreationTableau::DecalFXChampi + 600, CreationTableau::DecalFXChampiY});
    ASSERT_TRUE(engine().runUntil([] { return ModelChampisM3::quantite == 1; }, 2, 1.0 / 60));
    engine().runFor(0.08, 1.0 / 60);
    const platform::RectI pendant = windowRect(*jauge);
    photoInPassing("level-hud-widgets", "harvest-gauge-sliding");
    engine().runFor(0.5, 1.0 / 60);
    const platform::RectI apres = windowRect(*jauge);
    const platform::PixelImage fin = drawFrame();
    write(fin, "level-hud-widgets", "harvest-gauge-after");
    // Rows go down the window: the gauge comes down, through a middle place.
    EXPECT_GT(apres.y, avant.y + 4);
    EXPECT_GT(pendant.y, avant.y);
    EXPECT_LT(pendant.y, apres.y);
    expectLabelsDrawnInTheirBoxes(fin, *jauge, "harvest gauge");
}

// The menu button tapped slides the bar out of the window's top and brings the
// fold button and the strip where the bar stood, over the level's panel; the
// fold button brings the bar back. Pictures before, during and after in each window.
TEST_F(LevelHudWidgetsScreenshot, TheMenuSlidesTheBarOutAndItsButtonsInAtEachSize) {
    if (!started) GTEST_SKIP();
    ModelPartieMatch3::partie_dispo = true;
    ControllerM3::InPause = false;
    GameObject* p = engine().find("Canvas")->findChild("Match3_portrait");
    GameObject* barre = p->findChild("HUD_Movable/layout");
    GameObject* menu = p->findChild("HUD_Movable/Bouton_Menu");
    GameObject* replier = p->findChild("HUD_Movable/Bouton_Menu_repliant");
    GameObject* play = p->findChild("fx/ParentPlay/Play");
    ASSERT_TRUE(barre && menu && replier && play);
    const struct {
        int largeur, hauteur;
        const char* nom;
    } fenetres[] = {{768, 1024, "menu-slide-portrait"}, {384, 512, "menu-slide-small"}, {1280, 720, "menu-slide-landscape"}};
    for (const auto& f : fenetres) {
        SCOPED_TRACE(f.nom);
        resize(f.largeur, f.hauteur);
        engine().runFor(0.5, 1.0 / 60);
        const platform::RectI b0 = windowRect(*barre), m0 = windowRect(*menu);
        sauver(drawFrame(), std::string(f.nom) + "-before");
        platform::ui::Input::tap(platform::ui::Input::screenPointOf(*menu));
        // A frame of the slide's start, the bar part way up.
        ASSERT_TRUE(engine().runUntil([&] { return windowRect(*barre).y < b0.y - b0.h / 3; }, 1, 1.0 / 120));
        const platform::RectI pendant = windowRect(*barre);
        sauver(drawFrame(), std::string(f.nom) + "-during");
        EXPECT_LT(pendant.y, b0.y) << "the bar is on its way up";
        EXPECT_GT(pendant.y + pendant.h, 0) << "not yet out";
        engine().runFor(1.4, 1.0 / 60);
        ASSERT_TRUE(MenuDefilantVertical::bDeplie);
        const platform::PixelImage px = drawFrame();
        sauver(px, std::string(f.nom) + "-after");
        EXPECT_LE(windowRect(*barre).y + windowRect(*barre).h, 0) << "the bar is out of the window";
        // The fold button where the menu button stood, the strip's buttons beside
        // it, each inside the window, none over another nor over Play.
        const platform::RectI r = windowRect(*replier);
        EXPECT_NEAR(r.x + r.w / 2, m0.x + m0.w / 2, 2);
        EXPECT_NEAR(r.y + r.h / 2, m0.y + m0.h / 2, 2);
        std::vector<platform::RectI> boites{r, windowRect(*play)};
        for (const char* n : {"Bouton_Home", "Bouton_Sound", "Bouton_Aide", "Bouton_Musique"}) {
            GameObject* o = p->findChild(std::string("HUD_Movable/MenuDefilantm3/") + n);
            ASSERT_TRUE(o && o->activeInHierarchy()) << n;
            boites.push_back(windowRect(*o));
        }
        for (std::size_t i = 0; i < boites.size(); ++i) {
            const platform::RectI& a = boites[i];
            EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= f.largeur && a.y + a.h <= f.hauteur) << "box " << i;
            for (std::size_t j = i + 1; j < boites.size(); ++j) {
                const platform::RectI& c = boites[j];
                EXPECT_TRUE(a.x + a.w <= c.x || c.x + c.w <= a.x || a.y + a.h <= c.y || c.y + c.h <= a.y)
                    << "boxes " << i << " and " << j << " overlap";
            }
        }
        expectLabelsDrawnInTheirBoxes(px, *p->findChild("fx/ParentPlay"), f.nom);
        platform::ui::Input::tap(platform::ui::Input::screenPointOf(*replier));
        engine().runFor(1.5, 1.0 / 60);
        EXPECT_FALSE(MenuDefilantVertical::bDeplie);
        EXPECT_NEAR(windowRect(*barre).y, b0.y, 1) << "the fold puts the bar back";
    }
}

}  // namespace
