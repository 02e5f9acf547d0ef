#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/LocaleParser.h"
#include "app/TextesHorsLigne.h"
#include "match3/model/ModelChampisM3.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/model/ModelViesM3.h"
#include "match3/rules/BoardState.h"
#include "match3/runtime/ControllerM3.h"
#include "platform/ui/Input.h"
#include "match3/runtime/CreationTableau.h"
#include "match3/view/FondVitre.h"
#include "match3/view/Match3Scene.h"
#include "match3/view/MessageDansVitre.h"
#include "match3/view/Match3ViewElements.h"
#include "match3/view/UITexts.h"
#include "net/ModelJoueur.h"
#include "platform/AudioBackend.h"
#include "platform/ImageCodec.h"
#include "platform/ui/RichTextLabel.h"
#include "social/ModelRanking.h"
#include "support/OffscreenPlayerFixture.h"
#include "support/ScratchDir.h"

using platform::GameObject;
using platform::PixelImage;
using platform::RectI;

namespace {

class Match3HudRender : public testing_support::OffscreenPlayerFixture {
protected:
    Match3HudRender() {
        platform::setAudio(&audio);
        ModelPartieMatch3::ResetToDefaults();
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
    }
    ~Match3HudRender() override {
        for (const char* r : {"Match3", "Canvas", "Canvas x2", "Main Camera"})
            if (GameObject* o = engine().find(r)) engine().destroyImmediate(o);
        BoardState::ResetAtScreenStart();
        ModelPartieMatch3::ResetToDefaults();
        ModelViesM3::ResetToDefaults();
        ModelChampisM3::ResetToDefaults();
        ModelJoueur::NbGems = 0;
        ModelRanking::coupes = 0;
        ControllerM3::MyElements.reset();
        UITexts::ResetFlags();
        platform::setAudio(nullptr);
    }

    static void SetPlan(const std::vector<std::string>& rows) {
        std::vector<ItemRef> plan;
        int cols = 0;
        for (const auto& row : rows) {
            std::istringstream in(row);
            std::string code;
            cols = 0;
            while (in >> code) {
                plan.push_back(ModelItemM3::MakeFromCode(code));
                ++cols;
            }
        }
        ModelPartieMatch3::lignes = static_cast<int>(rows.size());
        ModelPartieMatch3::colonnes = cols;
        ModelPartieMatch3::plan = plan;
    }

    const platform::ui::RichTextLabel* label(const std::string& path) {
        GameObject* o = engine().find("Canvas")->findChild("Match3_portrait/" + path);
        return o ? o->getComponent<platform::ui::RichTextLabel>() : nullptr;
    }

    platform::NullAudioBackend audio;
};

}  // namespace

// The level's HUD as the level starts: the counters, the glass panel's
// level, round and moves, every text inside its box.
TEST_F(Match3HudRender, TheHudAtLevelStartShowsTheLevelsCountersInTheirBoxes) {
    ASSERT_TRUE(started);
    player->backend().resize(576, 1024);
    ModelPartieMatch3::niveau = 3;
    ModelPartieMatch3::round = 2;
    ModelPartieMatch3::SetMove(25);
    ModelPartieMatch3::bonus_multiplicateur = 1;
    ModelViesM3::max = 5;
    ModelViesM3::SetDispo(3);
    ModelJoueur::NbGems = 120;
    ModelRanking::coupes = 7;
    ModelChampisM3::actif = true;
    ModelChampisM3::quantite = 4;
    Match3Scene::Build(engine());
    run(1);
    SetPlan({"221 231 241 251 261 211 221", "212 213 222 223 232 233 242", "253 262 263 111 112 113 114",
             "521 531 600 600 121 131 541", "321 331 341 421 431 441 351", "241 251 261 221 231 241 251",
             "121 131 141 600 151 161 121"});
    ASSERT_TRUE(CreationTableau::Instance()->InitializeM3());
    BoardState::CanUpdate = false;
    ASSERT_TRUE(ControllerM3::MyElements);
    ControllerM3::AnimLancementEnCours = false;
    // A game in progress, in play: the menu unfolds and offers its fold button.
    ModelPartieMatch3::partie_dispo = true;
    ControllerM3::InPause = false;
    // The glass panel as the moves message leaves it: out of its idle look, the moves shown.
    FondVitre::NoLevels = false;
    MessageDansVitre::DontShowTexte = false;
    ControllerM3::MyElements->UpdateElements();
    ControllerM3::MyElements->EnableBoutons();
    UITexts::HaveToUpdate = true;
    run(3);

    struct Attendu {
        std::string path;
        std::string text;
    };
    const std::string gauche = "HUD_Movable/layout/groupe_gauche/";
    const Attendu attendus[] = {
        {"Always Show/Fond Mauve/Lvl", "Level 3"},
        // The round alone: this level has no round count in the table.
        {"Always Show/Fond Mauve/Avancement", "2"},
        {"Always Show/Fond Mauve/Vitre/CoupsRestants", "25"},
        {gauche + "Vie/Bouton_Base/Texte", "3"},
        {gauche + "Gems/Bouton_Base/Texte", "120"},
        {gauche + "Coupe/Bouton_Base/Texte", "7"},
        // The mushrooms harvested: the level's score.
        {"Always Show/Fond Mauve (1)/Champignons/Nombre", "4"},
        {"Always Show/Fond Mauve (1)/Champignons/Recompense", "+ $0.00"},
    };
    for (const auto& a : attendus) {
        const auto* l = label(a.path);
        ASSERT_TRUE(l) << a.path;
        EXPECT_EQ(l->text(), a.text) << a.path;
    }

    // The counters' band waits under the window during play: the menu button
    // raises it into view, and the glass panel then scales away.
    auto dansLaBande = [&gauche](const Attendu& a) { return a.path.rfind(gauche, 0) == 0; };
    PixelImage shot = drawFrame();
    // A tap where the player sees the object: down, a frame, up, a frame.
    auto toucher = [this](GameObject& o) {
        const auto p = platform::ui::Input::screenPointOf(o);
        platform::ui::Input::pointerDown(p);
        run(1);
        platform::ui::Input::pointerUp(p);
        run(1);
    };
    auto dessines = [&](bool bande) {
        for (const auto& a : attendus) {
            if (dansLaBande(a) != bande) continue;
            GameObject* o = engine().find("Canvas")->findChild(std::string("Match3_portrait/") + a.path);
        const RectI r = windowRect(*o);
        o->SetActive(false);
        PixelImage without = drawFrame();
        o->SetActive(true);
            EXPECT_GT(differing(shot, without, r), 20) << "nothing drawn for " << a.path;
            const RectI screen{0, 0, shot.width(), shot.height()};
            EXPECT_EQ(differing(shot, without, screen), differing(shot, without, r)) << a.path << " drawn out of its box";
        }
    };
    dessines(false);
    const PixelImage enJeu = shot;
    GameObject* menu = engine().find("Canvas")->findChild("Match3_portrait/HUD_Movable/Bouton_Menu");
    ASSERT_TRUE(menu);
    // The screen has just started: the menu takes a tap once its safety gap has passed.
    run(30);
    toucher(*menu);
    run(90);
    shot = drawFrame();
    dessines(true);
    const PixelImage menuOuvert = shot;
    shot = enJeu;

    const char* dir = std::getenv("ZF_SHOT_DIR");
    const std::filesystem::path out = dir ? std::filesystem::path(dir) : testing_support::ScratchDir("zf-m3-hud");
    std::filesystem::create_directories(out);
    std::string error;
    EXPECT_TRUE(platform::writePng(shot, (out / "match3-hud-level-start.png").string(), &error)) << error;
    EXPECT_TRUE(platform::writePng(menuOuvert, (out / "match3-hud-counters.png").string(), &error)) << error;
    // Folded again for the harvest's picture.
    GameObject* replier = engine().find("Canvas")->findChild("Match3_portrait/HUD_Movable/Bouton_Menu_repliant");
    ASSERT_TRUE(replier && replier->activeInHierarchy());
    toucher(*replier);
    run(90);

    // The harvest asleep: the grey panel with its reactivate button and its word.
    ModelChampisM3::actif = false;
    Match3ViewElements::ChangeMaterialsGrayscale();
    run(1);
    const auto* mot = label("Always Show/Fond Mauve (1)/BoutonToReact/Texte");
    ASSERT_TRUE(mot);
    EXPECT_EQ(mot->text(), "Harvest");
    PixelImage endormi = drawFrame();
    EXPECT_TRUE(platform::writePng(endormi, (out / "match3-hud-harvest-off.png").string(), &error)) << error;
}
