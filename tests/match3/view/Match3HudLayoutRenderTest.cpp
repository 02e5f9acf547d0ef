// The level screen laid out in a portrait window, one half its size and a
// landscape desktop window, the same screen resized from one to the next: the
// top bar's buttons, the glass, bonus and harvest panels, the piggy-bank strip
// and the board's frame each inside the window and clear of one another.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/LocaleParser.h"
#include "app/TextesHorsLigne.h"
#include "match3/model/ModelChampisM3.h"
#include "match3/model/ModelObjectifM3.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/GestionRayonsVertHori.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/view/Match3BoardScene.h"
#include "match3/view/MenuDefilantVertical.h"
#include "match3/view/UITexts.h"
#include "platform/AudioBackend.h"
#include "platform/ImageCodec.h"
#include "support/LevelScreenFixture.h"
#include "support/OffscreenPlayerFixture.h"
#include "support/ScratchDir.h"

using platform::GameObject;
using platform::RectI;

namespace {

// One screen is built and then resized, so the checks cover laying the same objects out again as
// well as the first layout.
class Match3HudLayoutRender : public testing_support::LevelScreenFixture<testing_support::OffscreenPlayerFixture> {
protected:
    Match3HudLayoutRender() {
        // The English texts are set before any test builds the screen, so the labels that get laid
        // out have known words.
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
    }
    ~Match3HudLayoutRender() override {
    }
    // Paths start below Match3_portrait in the Canvas root. A null result is left to the caller,
    // which asserts on it with the part's name.
    GameObject* hud(const std::string& chemin) {
        GameObject* c = engine().find("Canvas");
        return c ? c->findChild("Match3_portrait/" + chemin) : nullptr;
    }
    // Two boxes overlap only if they do on both axes, by more than one pixel. With a spanning x 0
    // to 100, a box starting at x 99 is clear of it, while one starting at 98 overlaps if their
    // heights meet too.
    static bool chevauche(const RectI& a, const RectI& b) {
        // A pixel of rounding either side is not an overlap.
        return a.x + 1 < b.x + b.w && b.x + 1 < a.x + a.w && a.y + 1 < b.y + b.h && b.y + 1 < a.y + a.h;
    }
};

// A 9 x 9 board, the biggest the levels have.
const std::vector<std::string> kNeufSurNeuf{
    "221 231 241 251 261 211 221 231 241", "212 213 222 223 232 233 242 243 252", "253 262 263 111 112 113 114 124 134",
    "521 531 600 600 121 131 541 551 561", "321 331 341 421 431 441 351 451 361", "241 251 261 221 231 241 251 261 221",
    "521 521 531 531 221 221 231 231 241", "121 131 141 600 151 161 121 131 141", "111 121 131 141 151 161 111 121 131"};

}  // namespace

TEST_F(Match3HudLayoutRender, EveryPartStandsInsideTheWindowAndClearOfTheOthers) {
    ASSERT_TRUE(started);
    player->backend().resize(768, 1024);
    run(1);
    ModelPartieMatch3::niveau = 5;
    ASSERT_TRUE(Match3BoardScene::Build(engine(), 1, kNeufSurNeuf));
    run(90);
    GameObject* cadre = engine().find("Canvas x2")->findChild("Canvas Jeu Portrait/PlacementPlateauPortrait/Cadre");
    ASSERT_TRUE(cadre);

    const std::string barre = "HUD_Movable/layout/";
    const std::vector<std::pair<std::string, GameObject*>> parties{
        {"menu", hud("HUD_Movable/Bouton_Menu")},
        {"cups", hud(barre + "groupe_gauche/Coupe/Bouton_Base")},
        {"lives", hud(barre + "groupe_gauche/Vie/Bouton_Base")},
        {"gems", hud(barre + "groupe_gauche/Gems/Bouton_Base")},
        {"gifts", hud(barre + "groupe_droite/Bouton_Cadeaux")},
        {"piggy", hud(barre + "groupe_droite/Tirelire/Cochon")},
        {"glass panel", hud("Always Show/Fond Mauve")},
        {"bonus panel", hud("Always Show/Fond Mauve (2)")},
        {"harvest panel", hud("Always Show/Fond Mauve (1)")},
        {"piggy strip", hud("Always Show/Fond Mauve (1)/Podium")},
        {"board", cadre},
    };
    for (const auto& [nom, o] : parties) ASSERT_TRUE(o) << nom;
    // The counters' band, which the menu raises into view.
    auto dansLaBande = [](const std::string& nom) {
        return nom == "cups" || nom == "lives" || nom == "gems" || nom == "gifts" || nom == "piggy";
    };
    // The centre messages (the shuffle, the compliments, the lives left).
    GameObject* message = engine().find("Canvas x2")->findChild("Canvas Jeu Portrait/MessagePortrait");
    ASSERT_TRUE(message);

    struct Fenetre {
        int largeur, hauteur;
        const char* nom;
    };
    for (const Fenetre f : {Fenetre{768, 1024, "portrait"}, Fenetre{384, 512, "small"}, Fenetre{1024, 600, "landscape"}}) {
        SCOPED_TRACE(f.nom);
        player->backend().resize(f.largeur, f.hauteur);
        run(60);
        ASSERT_EQ(player->backend().width(), f.largeur);
        EXPECT_TRUE(hud("Always Show/Fond Mauve (2)")->activeInHierarchy()) << "the bonus panel shows";
        std::vector<RectI> boites;
        for (const auto& [nom, o] : parties) {
            const RectI r = windowRect(*o);
            EXPECT_GT(r.w, 4) << nom << " has no size";
            EXPECT_GE(r.x, -1) << nom;
            EXPECT_LE(r.x + r.w, f.largeur + 1) << nom;
            if (dansLaBande(nom)) {
                // The counters wait under the window's bottom edge during play.
                EXPECT_GE(r.y, f.hauteur - 1) << nom;
            } else {
                EXPECT_GE(r.y, -1) << nom;
                EXPECT_LE(r.y + r.h, f.hauteur + 1) << nom;
            }
            boites.push_back(r);
        }
        for (std::size_t i = 0; i < parties.size(); ++i)
            for (std::size_t j = i + 1; j < parties.size(); ++j) {
                if (dansLaBande(parties[i].first) != dansLaBande(parties[j].first)) continue;
                // The strip stands on the harvest panel's top edge.
                if (parties[i].first == "harvest panel" && parties[j].first == "piggy strip") continue;
                EXPECT_FALSE(chevauche(boites[i], boites[j])) << parties[i].first << " over " << parties[j].first;
            }
        // The messages' box stands over the board, clear of every panel.
        const RectI m = windowRect(*message);
        EXPECT_GE(m.x, -1) << "message";
        EXPECT_LE(m.x + m.w, f.largeur + 1) << "message";
        for (std::size_t i = 0; i < parties.size(); ++i) {
            if (parties[i].first.find("panel") == std::string::npos) continue;
            EXPECT_FALSE(chevauche(m, boites[i])) << "message over " << parties[i].first;
        }
        const RectI plateau = boites.back();
        EXPECT_NEAR(m.x + m.w / 2, plateau.x + plateau.w / 2, 8) << "centred on the board";
        const char* dir = std::getenv("ZF_SHOT_DIR");
        const std::filesystem::path out = dir ? std::filesystem::path(dir) : testing_support::ScratchDir("zf-m3-layout");
        std::filesystem::create_directories(out);
        std::string error;
        EXPECT_TRUE(platform::writePng(drawFrame(), (out / (std::string("match3-layout-") + f.nom + ".png")).string(), &error))
            << error;
    }
}
