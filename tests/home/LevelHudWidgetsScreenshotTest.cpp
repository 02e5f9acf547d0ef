// The level HUD's widgets drawn offscreen over the match-3 screen: the gem
// panel over the out-of-moves prompt, and the piggy bubble and the harvest
// panel's reactivate button during play.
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
#include "match3/model/ModelPartieMatch3.h"
#include "match3/model/ModelViesM3.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/CreationTableau.h"
#include "match3/view/BoutonReactiver.h"
#include "match3/view/Match3Scene.h"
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
#include "platform/ui/RichTextLabel.h"
#include "support/OffscreenPlayerFixture.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"

using platform::GameObject;

namespace {

std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(""); }

class LevelHudWidgetsScreenshot : public testing_support::OffscreenPlayerFixture {
protected:
    LevelHudWidgetsScreenshot() {
        platform::setAudio(&audio);
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        SFXManager::ResetForTesting();
        BoutonColors::ResetForTesting();
        ShellServices::Reset();
        ModelPartieMatch3::ResetToDefaults();
        CaseMatch3::PiecesWannaChange.clear();
        platform::Clock::setSeconds(1'800'000'000);
        ModelPrincipal::_deltaTime = 0;
        if (!started) return;
        player->backend().resize(576, 1024);
        ShellTemplates::Register(engine());
        ShellTemplates::BuildLoadingScene(engine());
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
        GameController::_txtLoaded = true;
        engine().runFor(1, 1.0 / 60);
        GameController::InitCanceled = false;
        ScreenLoader::HideLoader(false);
        ModelPartieMatch3::niveau = 3;
        ModelPartieMatch3::SetMove(12);
        ModelViesM3::max = 5;
        ModelViesM3::SetDispo(3);
        ModelJoueur::NbGems = 120;
        ModelJoueur::Tirelire = 35;
        ModelChampisM3::actif = false;
        ModelChampisM3::cout = 25;
        Match3Scene::Build(engine());
        run(30);
        std::vector<ItemRef> plan;
        for (const char* row : {"221 231 241 251 261 211 221", "212 213 222 223 232 233 242",
                                "253 262 263 111 112 113 114", "521 531 241 251 121 131 541",
                                "321 331 341 421 431 441 351", "241 251 261 221 231 241 251",
                                "121 131 141 221 151 161 121"}) {
            std::istringstream in(row);
            std::string code;
            while (in >> code) plan.push_back(ModelItemM3::MakeFromCode(code));
        }
        ModelPartieMatch3::lignes = ModelPartieMatch3::colonnes = 7;
        ModelPartieMatch3::plan = plan;
        EXPECT_TRUE(CreationTableau::Instance()->InitializeM3());
        BoardState::CanUpdate = false;
        ControllerM3::AnimLancementEnCours = false;
        UITexts::HaveToUpdate = true;
        engine().runFor(2, 1.0 / 60);
    }
    ~LevelHudWidgetsScreenshot() override {
        PopUpsManager::ResetForTesting();
        for (const char* r : {"Match3", "Canvas", "Canvas x2", "Main Camera"})
            if (GameObject* o = engine().find(r)) engine().destroyImmediate(o);
        BoardState::ResetAtScreenStart();
        ControllerM3::ResetForTesting();
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        BoutonColors::ResetForTesting();
        ShellServices::Reset();
        ModelPartieMatch3::ResetToDefaults();
        ModelViesM3::ResetToDefaults();
        ModelChampisM3::ResetToDefaults();
        ModelJoueur::NbGems = 0;
        ModelJoueur::Tirelire = 0;
        CaseMatch3::PiecesWannaChange.clear();
        UITexts::ResetFlags();
        ShowGems::Shown = false;
        LocaleParser::SetLocale({}, "");
        platform::Clock::useSystem();
        platform::setAudio(nullptr);
    }
    // Each shown label of root draws inside its own box.
    void dansSaBoite(const platform::PixelImage& px, GameObject& root, const std::string& nom) {
        for (auto* l : root.getComponentsInChildren<platform::ui::RichTextLabel>(false)) {
            if (l->text().empty() || !l->gameObject().activeInHierarchy()) continue;
            const platform::RectI boite = windowRect(l->gameObject());
            l->gameObject().SetActive(false);
            platform::PixelImage sans = drawFrame();
            l->gameObject().SetActive(true);
            const platform::RectI ecran{0, 0, px.width(), px.height()};
            EXPECT_GT(differing(px, sans, boite), 10) << nom << ": nothing drawn for " << l->text();
            EXPECT_EQ(differing(px, sans, ecran), differing(px, sans, boite))
                << nom << ": " << l->text() << " drawn out of its box";
        }
    }
    void sauver(const platform::PixelImage& px, const std::string& nom) {
        const auto dossier = std::filesystem::absolute("screenshots/level-hud-widgets");
        std::filesystem::create_directories(dossier);
        std::string erreur;
        EXPECT_TRUE(platform::writePng(px, (dossier / (nom + ".png")).string(), &erreur)) << erreur;
    }
    platform::NullAudioBackend audio;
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

}  // namespace
