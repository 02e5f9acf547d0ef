// The level HUD's widgets drawn offscreen over the match-3 screen: the gem
// panel over the out-of-moves prompt, the piggy bubble and the harvest
// panel's reactivate button during play, the doubled mode's tap-here plate, and
// the sliding menu raising the counters' band with its buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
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
#include "match3/view/Match3ViewElements.h"
#include "match3/view/MenuDefilantVertical.h"
#include "match3/view/PiggyComingShaking.h"
#include "match3/view/ShowGems.h"
#include "match3/view/UITexts.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "platform/AudioBackend.h"
#include "social/FacebookController.h"
#include "platform/Clock.h"
#include "platform/ImageCodec.h"
#include "platform/ui/Button.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "support/ScreenshotFixture.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"

using platform::GameObject;

namespace {

std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(""); }

// The player's state on level 3 as the level reply gives it.
void niveau3() {
    ModelPartieMatch3::niveau = 3;
    ModelPartieMatch3::SetMove(12);
    ModelViesM3::max = 5;
    ModelViesM3::SetDispo(3);
    ModelJoueur::NbGems = 120;
    ModelJoueur::Tirelire = 35;
    ModelChampisM3::actif = false;
    ModelChampisM3::cout = 25;
}

class LevelHudWidgetsScreenshot : public testing_support::ScreenshotFixture {
protected:
    LevelHudWidgetsScreenshot() {
        if (!started) return;
        openLevelScreen(niveau3);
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
// stays inside the window: the doubled mode over the bonus panel during play,
// the piggy bank once the menu has raised the counters' band.
TEST_F(LevelHudWidgetsScreenshot, APressedCountersBubbleReadsInsideTheWindow) {
    if (!started) GTEST_SKIP();
    modeDouble();
    engine().runFor(0.2, 1.0 / 60);
    const struct {
        const char* zone;
        const char* nom;
        bool deplie;
    } cas[] = {{"Always Show/Fond Mauve (2)/Champignons (1)/Mode/Info", "tooltip-bonus", false},
               {"HUD_Movable/layout/groupe_droite/Tirelire/Info", "tooltip-piggy", true}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        if (c.deplie) {
            ControllerM3::InPause = false;
            GameObject* menu = engine().find("Canvas")->findChild("Match3_portrait/HUD_Movable/Bouton_Menu");
            ASSERT_TRUE(menu);
            platform::ui::Input::tap(platform::ui::Input::screenPointOf(*menu));
            engine().runFor(1.5, 1.0 / 60);
            ASSERT_TRUE(MenuDefilantVertical::bDeplie);
        }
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

// The menu button tapped raises the counters' band from under the window's
// bottom edge, with the fold button and the strip over it and the level's
// panel where the board stood; the fold button sends the band back under the
// edge. Pictures before, during and after in each window.
TEST_F(LevelHudWidgetsScreenshot, TheMenuRaisesTheCountersWithItsButtonsAtEachSize) {
    if (!started) GTEST_SKIP();
    ModelPartieMatch3::partie_dispo = true;
    ControllerM3::InPause = false;
    GameObject* p = engine().find("Canvas")->findChild("Match3_portrait");
    GameObject* bande = p->findChild("HUD_Movable/layout");
    GameObject* menu = p->findChild("HUD_Movable/Bouton_Menu");
    GameObject* replier = p->findChild("HUD_Movable/Bouton_Menu_repliant");
    GameObject* play = p->findChild("fx/ParentPlay/Play");
    ASSERT_TRUE(bande && menu && replier && play);
    const struct {
        int largeur, hauteur;
        const char* nom;
    } fenetres[] = {{768, 1024, "menu-slide-portrait"}, {384, 512, "menu-slide-small"}, {1024, 600, "menu-slide-landscape"}};
    for (const auto& f : fenetres) {
        SCOPED_TRACE(f.nom);
        resize(f.largeur, f.hauteur);
        engine().runFor(0.5, 1.0 / 60);
        const platform::RectI b0 = windowRect(*bande), m0 = windowRect(*menu);
        // Window rects count y down from the top: the band waits under the bottom edge.
        EXPECT_GE(b0.y, f.hauteur - 1) << "the counters wait out of sight during play";
        EXPECT_LE(m0.y + m0.h, f.hauteur) << "the menu button stands in the window";
        sauver(drawFrame(), std::string(f.nom) + "-before");
        platform::ui::Input::tap(platform::ui::Input::screenPointOf(*menu));
        // A frame of the slide's middle, the band part way up.
        ASSERT_TRUE(engine().runUntil([&] { return windowRect(*bande).y < f.hauteur - b0.h / 3; }, 1, 1.0 / 120));
        sauver(drawFrame(), std::string(f.nom) + "-during");
        engine().runFor(1.4, 1.0 / 60);
        ASSERT_TRUE(MenuDefilantVertical::bDeplie);
        const platform::PixelImage px = drawFrame();
        sauver(px, std::string(f.nom) + "-after");
        // The fold button, the strip, Play and the band's counters: each inside
        // the window, none over another.
        std::vector<std::pair<std::string, platform::RectI>> boites{{"fold", windowRect(*replier)},
                                                                    {"play", windowRect(*play)}};
        for (const char* n : {"MenuDefilantm3/Bouton_Home", "MenuDefilantm3/Bouton_Sound", "MenuDefilantm3/Bouton_Aide",
                              "MenuDefilantm3/Bouton_Musique", "layout/groupe_gauche/Vie/Bouton_Base",
                              "layout/groupe_gauche/Coupe/Bouton_Base",
                              "layout/groupe_gauche/Gems/Bouton_Base", "layout/groupe_droite/Tirelire",
                              "layout/groupe_droite/Bouton_Cadeaux"}) {
            GameObject* o = p->findChild(std::string("HUD_Movable/") + n);
            ASSERT_TRUE(o && o->activeInHierarchy()) << n;
            boites.emplace_back(n, windowRect(*o));
        }
        for (std::size_t i = 0; i < boites.size(); ++i) {
            const platform::RectI& a = boites[i].second;
            EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= f.largeur && a.y + a.h <= f.hauteur) << boites[i].first;
            for (std::size_t j = i + 1; j < boites.size(); ++j) {
                const platform::RectI& c = boites[j].second;
                EXPECT_TRUE(a.x + a.w <= c.x || c.x + c.w <= a.x || a.y + a.h <= c.y || c.y + c.h <= a.y)
                    << boites[i].first << " and " << boites[j].first << " overlap";
            }
        }
        expectLabelsDrawnInTheirBoxes(px, *p->findChild("fx/ParentPlay"), f.nom);
        for (const char* n : {"groupe_gauche/Vie/Bouton_Base", "groupe_gauche/Coupe/Bouton_Base",
                              "groupe_gauche/Gems/Bouton_Base", "groupe_droite/Tirelire/Montant"})
            expectLabelsDrawnInTheirBoxes(px, *bande->findChild(n), f.nom);
        platform::ui::Input::tap(platform::ui::Input::screenPointOf(*replier));
        engine().runFor(1.5, 1.0 / 60);
        EXPECT_FALSE(MenuDefilantVertical::bDeplie);
        EXPECT_NEAR(windowRect(*bande).y, b0.y, 1) << "the fold sends the band back under the edge";
    }
}

// A game in progress with a ranking waiting to be shown: the screen starts the
// board, and once the moves message has landed the menu and cup buttons blink
// red, each between its own skin and the red one.
class LevelHudBlinkScreenshot : public testing_support::ScreenshotFixture {
protected:
    LevelHudBlinkScreenshot() {
        if (!started) return;
        openLevelScreenThroughTheLoader([] {
            niveau3();
            // Past the first levels the start goes straight to the moves message.
            ModelPartieMatch3::niveau = 6;
            ModelPartieMatch3::partie_dispo = true;
            ModelPartieMatch3::autorise = true;
            ModelPartieMatch3::popupRanking = 1;
            // The harvest running: no offer to start it again covers the bar.
            ModelChampisM3::actif = true;
            // A player logged in to the social network: the cup button shows the cup.
            ModelJoueur::IsFBuser = FacebookController::IsConnected = true;
        });
    }
    ~LevelHudBlinkScreenshot() override { ModelJoueur::IsFBuser = FacebookController::IsConnected = false; }
};

TEST_F(LevelHudBlinkScreenshot, TheMenuAndCupButtonsBlinkWhileARankingWaits) {
    if (!started) GTEST_SKIP();
    GameObject* hud = engine().find("Canvas")->findChild("Match3_portrait/HUD_Movable");
    ASSERT_NE(hud, nullptr);
    auto* menu = hud->findChild("Bouton_Menu")->getComponent<BoutonBase>();
    auto* coupe = hud->findChild("layout/groupe_gauche/Coupe/Bouton_Base")->getComponent<BoutonBase>();
    ASSERT_TRUE(menu && coupe);
    // The moves message lands and gives the buttons back.
    ASSERT_TRUE(engine().runUntil([menu] { return menu->AppliedColor() == BoutonColors::ROUGE; }, 8, 1.0 / 60))
        << "the menu button blinked once the level had started";
    ASSERT_TRUE(menu->gameObject().activeInHierarchy());
    EXPECT_TRUE(ControllerM3::BeginningOver());
    const platform::RectI boiteMenu = windowRect(menu->gameObject());
    // A picture of each step: the red one differs from the other over each button.
    const platform::PixelImage rouge = drawFrame();
    write(rouge, "level-hud-widgets", "menu-blink-red");
    engine().runUntil([menu] { return menu->AppliedColor() != BoutonColors::ROUGE; }, 1, 1.0 / 60);
    const platform::PixelImage propre = drawFrame();
    write(propre, "level-hud-widgets", "menu-blink-own");
    EXPECT_GT(differing(rouge, propre, boiteMenu), 200);
    // Both buttons turn between their skin and the red one, frame after frame.
    std::vector<int> couleursMenu, couleursCoupe;
    for (int k = 0; k < 24; ++k) {
        engine().runFor(1.0 / 60, 1.0 / 60);
        couleursMenu.push_back(menu->AppliedColor());
        couleursCoupe.push_back(coupe->AppliedColor());
    }
    auto rouges = [](const std::vector<int>& v) { return std::count(v.begin(), v.end(), int(BoutonColors::ROUGE)); };
    EXPECT_GT(rouges(couleursMenu), 3);
    EXPECT_LT(rouges(couleursMenu), 21);
    EXPECT_GT(rouges(couleursCoupe), 3);
    EXPECT_LT(rouges(couleursCoupe), 21);
    // In a small and a landscape window the blinking menu button stays whole inside it.
    const struct {
        int largeur, hauteur;
        const char* nom;
    } fenetres[] = {{384, 512, "menu-blink-small"}, {1024, 600, "menu-blink-landscape"}};
    for (const auto& f : fenetres) {
        SCOPED_TRACE(f.nom);
        resize(f.largeur, f.hauteur);
        engine().runUntil([menu] { return menu->AppliedColor() == BoutonColors::ROUGE; }, 1, 1.0 / 60);
        const platform::PixelImage px = drawFrame();
        const platform::RectI r = windowRect(menu->gameObject());
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.w, px.width());
        EXPECT_LE(r.y + r.h, px.height());
        // The cup button blinks in the counters' band, which waits under the
        // window's bottom edge during play, for the menu to raise it.
        EXPECT_GE(windowRect(coupe->gameObject()).y, px.height());
        write(px, "level-hud-widgets", f.nom);
    }
}

}  // namespace
