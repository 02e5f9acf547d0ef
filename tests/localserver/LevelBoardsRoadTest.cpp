// What a player sees between two boards, on the game's boot against the local
// game server run as a child process: the won board's objects cleared before
// the next one comes (a next round, a next level), the level-won frame
// shrinking away, the banner naming the level a lost level sends back to,
// and a life that comes back during a move shown at the move's end.
// Every frame is looked at as it is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <chrono>
#include <string>
#include <vector>

#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/BoardGrid.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/view/AllumageDoubleHelice.h"
#include "match3/view/FondVitre.h"
#include "match3/view/LoupiotesBONUS.h"
#include "match3/view/LoupiotesCadreCestGG.h"
#include "match3/view/LoupiouteAllumage.h"
#include "match3/view/MessageDansVitre.h"
#include "match3/view/Match3ViewElements.h"
#include "match3/view/MenuDefilantVertical.h"
#include "app/PopUpsManager.h"
#include "boot/ScenarioRunner.h"
#include "match3/model/ModelChampisM3.h"
#include "net/ModelJoueur.h"
#include "match3/model/ModelViesM3.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/RichTextLabel.h"
#include "support/road/GameRoadFixture.h"

namespace {

using platform::GameObject;

constexpr const char* kPlacement = "Canvas x2/Canvas Jeu Portrait/PlacementPlateauPortrait/";

// Two sweeps side by side: light k of the first half and light k of the
// second lit at once (the first and the middle may meet at a pass's turn).
template <class Lumieres>
bool deuxMoities(const Lumieres& l) {
    const std::size_t m = l.size() / 2;
    for (std::size_t k = 1; k < m && m + k < l.size(); ++k)
        if (l[k] && l[m + k] && l[k]->EtatLoupiote() && l[m + k]->EtatLoupiote()) return true;
    return false;
}

class LevelBoardsRoadTest : public localserver::testing::GameRoadFixture {
protected:
    LevelBoardsRoadTest() : GameRoadFixture("zf-level-boards-road") {}

    // The first level's cells all coloured but its corner: each round's one
    // winning swap colours it, whatever the refill brings.
    void premierNiveau(int rounds) {
        editFixture("levels/level_1.json", [rounds](platform::Json& u) {
            for (auto& ligne : u["plan"])
                for (auto& c : ligne) c = "2" + c.get<std::string>().substr(1);
            u["plan"][0][0] = "1" + u["plan"][0][0].get<std::string>().substr(1);
            u["round_max"] = rounds;
        });
    }

    // What the frames showed between two boards.
    struct Vu {
        // A frame with no board running and none of the old board's floor,
        // jelly or pieces left.
        bool plateauVide = false;
        // The won board's objects were still there once the cascade stopped.
        bool restesApresArret = false;
        // The level-won frame at its size, then part way to nothing.
        float cadreMax = 0;
        bool cadreRetrecit = false;
        // The back-to-level banner, fully grown, and what it said.
        bool banniere = false;
        std::string ligne1, ligne2;
        bool banniereFermee = false;
        bool banniereSansTexte = false;
        // The second round's board in play.
        bool manche2 = false;
        // The level-won frame's own lights: how many at most lit together
        // while won, out of how many, and whether any lit before the win.
        int allumees = 0, lumieres = 0;
        bool allumeeAvant = false;
        // The life that came back during the level's last move: shown while
        // the move ran, and once it was over.
        bool vieEnCoup = false, vieApres = false;
        // The glass's wave while the glass is not full: it drifted, and rode
        // on the liquid's surface.
        float bandeX = 1e9f, bandeNiveau = -1;
        bool bandeBouge = false, bandeHorsSurface = false, bandeVue = false;
    };

    static int enfants(const std::string& chemin, platform::Engine& e) {
        platform::GameObject* o = e.find(std::string(kPlacement) + chemin);
        return o ? static_cast<int>(o->childCount()) : -1;
    }

    void regarder() {
        eachFrame = [this](double dt) {
            platform::Engine& e = *engine;
            const int sols = enfants("Plateau", e), jelly = enfants("Cadre/Jelly", e);
            if (BoardState::Cases() && !BoardState::CanUpdate) {
                int pieces = 0;
                BoardState::Cases()->forEachCell([&](CaseMatch3& c) { pieces += c.MyGo && c.MyGo->Exists(); });
                if (sols == 0 && jelly == 0 && pieces == 0) vu.plateauVide = true;
            }
            if (auto* c = Match3ViewElements::CestGGCadre.get()) {
                const float s = c->localScale().x;
                vu.cadreMax = std::max(vu.cadreMax, s);
                if (vu.cadreMax > 0.5f && s > 0.01f && s < 0.4f) vu.cadreRetrecit = true;
            }
            if (auto* c = Match3ViewElements::CestGGCadre.get())
                if (auto* l = c->gameObject().getComponent<LoupiotesCadreCestGG>()) {
                    int n = 0;
                    for (const auto& a : l->MyLoupiotes) n += a && a->EtatLoupiote();
                    vu.lumieres = static_cast<int>(l->MyLoupiotes.size());
                    if (ControllerM3::_isWin) vu.allumees = std::max(vu.allumees, n);
                    else if (vu.cadreMax == 0 && n > 0) vu.allumeeAvant = true;
                }
            if (GameObject* b = e.find("Canvas/Match3_portrait/Always Show/Fond Mauve/FondVitre/Vagues/Bande")) {
                const float niveau = FondVitre::ValueAmountVitre;
                const auto p = platform::ui::RectTransform::of(*b).anchoredPosition();
                if (niveau < 1 && b->activeInHierarchy()) {
                    vu.bandeVue = true;
                    if (vu.bandeX < 1e8f && p.x != vu.bandeX) vu.bandeBouge = true;
                    // Judged once the liquid has held still for a frame: the wave follows it on the fixed step.
                    if (niveau == vu.bandeNiveau && std::abs(p.y - (niveau * 100 - 100)) > 0.01f)
                        vu.bandeHorsSurface = true;
                }
                vu.bandeX = p.x;
                vu.bandeNiveau = niveau;
            }
            auto* r1 = Match3ViewElements::RetourAuMonde.get();
            auto* r2 = Match3ViewElements::RetourAuMondeStep2.get();
            if (r1 && r2 && r1->gameObject().activeInHierarchy()) {
                const std::string l1 = r1->gameObject().getComponent<platform::ui::RichTextLabel>()->text();
                if (r1->localScale().x > 0.99f && r2->localScale().x > 0.99f && !vu.banniere) {
                    vu.banniere = true;
                    vu.ligne1 = l1;
                    vu.ligne2 = r2->gameObject().getComponent<platform::ui::RichTextLabel>()->text();
                }
                // Hidden (not grown) while the level-start panel shares its parent.
                if (!vu.banniere && l1.empty() && r1->localScale().x > 0.01f) vu.banniereSansTexte = true;
                if (vu.banniere && r1->localScale().x < 0.01f) vu.banniereFermee = true;
            }
            // Once the level is played again, its next life comes back in the
            // middle of the move: the player's clock jumps to it and runs on.
            if (horlogeAvancee) {
                platform::Clock::advance(std::chrono::duration<double>(dt));
            } else if (vu.banniereFermee && ModelPartieMatch3::niveau == 2 && ModelPartieMatch3::Move() == 1 &&
                       ControllerM3::InPause && !BoardState::bCanAct && ModelViesM3::prochain > 0) {
                const auto reste = ModelPrincipal::GetTempsRestantTo(ModelViesM3::prochain);
                platform::Clock::set(platform::Clock::now() + std::chrono::seconds(std::max(0, reste) + 1));
                horlogeAvancee = true;
            }
            if (ModelPartieMatch3::round == 2 && BoardState::CanUpdate && !ControllerM3::_isWin && ControllerM3::BeginningOver())
                vu.manche2 = true;
            if (horlogeAvancee && e.find("Canvas/Match3_portrait/stGainVieX"))
                (ControllerM3::InPause ? vu.vieEnCoup : vu.vieApres) = true;
        };
    }
    ~LevelBoardsRoadTest() override { platform::Clock::useSystem(); }

    std::vector<std::string> jouer(const std::string& fichier) {
        if (auto error = boot(Boot{}); !error.empty()) return {"boot: " + error};
        regarder();
        return playScenario(fichier, {});
    }

    Vu vu;
    bool horlogeAvancee = false;

    // The bonus panel while the first round is in play, the level's reply
    // giving the bonus `bonus`: its gauge's white glow and its two mushrooms.
    struct Bonus {
        int images = 0, montrees = 0;
        float min = 1, max = 0;
        float angleMin = 0, angleMax = 0;
        // The panel's lights: how many, how many lit at once at most, whether
        // the two halves lit together, and its rosette.
        int lumieres = 0, allumees = 0;
        bool deuxBouts = false, rosaceVue = false, rosaceCachee = false;
    };
    void premiereManche(int multiplicateur, int pourcif, Bonus& b) {
        premierNiveau(2);
        editFixture("match3.json", [=](platform::Json& m) {
            m["service_m3"]["bonus"]["multiplicateur"] = multiplicateur;
            m["service_m3"]["bonus"]["jauge_pourcif"] = pourcif;
        });
        ASSERT_TRUE(startChild());
        ASSERT_EQ(boot(Boot{}), "");
        eachFrame = [this, &b](double) {
            if (!BoardState::Cases() || ModelPartieMatch3::round != 1 || ControllerM3::_isWin ||
                !ControllerM3::BeginningOver())
                return;
            const std::string panneau = "Canvas/Match3_portrait/Always Show/Fond Mauve (2)/Champignons (1)/";
            GameObject* o = engine->find(panneau + "Jauge (1)/LueurBlanche");
            auto* img = o ? o->getComponent<platform::ui::Image>() : nullptr;
            if (!img || !o->activeInHierarchy()) return;
            ++b.images;
            if (img->enabled()) {
                ++b.montrees;
                b.min = std::min(b.min, img->alpha());
                b.max = std::max(b.max, img->alpha());
            }
            if (auto* h = engine->find("Canvas/Match3_portrait/Always Show/Fond Mauve (2)/Loupiotes")) {
                auto* d = h->getComponent<AllumageDoubleHelice>();
                const auto& l = d->MesLoupioutes;
                b.lumieres = static_cast<int>(l.size());
                int n = 0;
                for (const auto& a : l) n += a && a->EtatLoupiote();
                b.allumees = std::max(b.allumees, n);
                b.deuxBouts = b.deuxBouts || deuxMoities(l);
                if (GameObject* r = engine->find(panneau + "Fond")->findChild("rosace"))
                    (r->activeInHierarchy() ? b.rosaceVue : b.rosaceCachee) = true;
            }
            if (GameObject* c = engine->find(panneau + "Champi")) {
                float z = c->transformOrNull()->localEulerAngles().z;
                if (z > 180) z -= 360;
                b.angleMin = std::min(b.angleMin, z);
                b.angleMax = std::max(b.angleMax, z);
            }
        };
        ASSERT_EQ(playScenario("manches.json", {}), std::vector<std::string>{});
    }
};

}  // namespace

// A first level of two rounds, both won by their one swap: between the rounds
// the cascade stops and the first board's floor, jelly and pieces all go before
// the second board comes; the level-won frame shrinks away, not at once.
TEST_F(LevelBoardsRoadTest, BetweenTwoRoundsTheOldBoardGoesWholeBeforeTheNextComes) {
    premierNiveau(2);
    ASSERT_TRUE(startChild());
    ASSERT_EQ(jouer("manches.json"), std::vector<std::string>{});
    EXPECT_TRUE(vu.plateauVide);
    EXPECT_GT(vu.cadreMax, 0.5f) << "the level-won frame showed";
    EXPECT_TRUE(vu.cadreRetrecit);
    // Its lights ran in thirds while the round stayed won (a light stays lit
    // a little longer than a step, so two thirds at most), and not before.
    ASSERT_GT(vu.lumieres, 6);
    EXPECT_GT(vu.allumees, 0);
    EXPECT_LE(vu.allumees, 2 * ((vu.lumieres + 2) / 3));
    EXPECT_FALSE(vu.allumeeAvant);
    // The second round came on a board of its own.
    EXPECT_TRUE(vu.manche2);
}

// The welcome level won, the next lost out of moves: the banner names the
// level to play again, round 1 of its one round, and closes by itself.
TEST_F(LevelBoardsRoadTest, ALostLevelNamesTheLevelToPlayAgainThenTheBannerCloses) {
    premierNiveau(1);
    unwinnableLevel(2, 2);
    ASSERT_TRUE(startChild());
    ASSERT_EQ(jouer("niveaux_enchaines.json"), std::vector<std::string>{});
    EXPECT_TRUE(vu.plateauVide) << "the won level's board went before the next level's";
    ASSERT_TRUE(vu.banniere);
    EXPECT_FALSE(vu.banniereSansTexte);
    EXPECT_EQ(vu.ligne1, "<#FFCE00FF>" + ModelTexte::GetTexte(2321).value_or("?"));
    std::string titre = ModelTexte::GetTexte(1358).value_or("?");
    if (auto at = titre.find("{niveau}"); at != std::string::npos) titre.replace(at, 8, "2");
    EXPECT_EQ(vu.ligne2, "<font=\"BubCyrilic SDF\" material=\"BubCyrilic_Butons\">" + titre + "<br><#FFFE66FF>1/1");
    EXPECT_TRUE(vu.banniereFermee);
    // Two moves leave the glass part full: its wave drifted on the surface.
    EXPECT_TRUE(vu.bandeVue);
    EXPECT_TRUE(vu.bandeBouge);
    EXPECT_FALSE(vu.bandeHorsSurface);
    // The life that came back during the last move showed once the move was over.
    ASSERT_TRUE(horlogeAvancee) << "the level was not played again";
    EXPECT_TRUE(until([&] { return vu.vieApres; }, 10));
    EXPECT_FALSE(vu.vieEnCoup);

    // The menu's hint switch turned off says so over the board, then the message goes.
    ASSERT_TRUE(until([] { return ControllerM3::CanMove() && !ControllerM3::InPause; }, 10));
    if (!MenuDefilantVertical::bDeplie) tap(engine->find("Canvas/Match3_portrait/HUD_Movable/Bouton_Menu"));
    // The menu's buttons pop in as it unfolds: the player taps the switch once it shows.
    GameObject* aide = engine->find("Canvas/Match3_portrait/HUD_Movable/MenuDefilantm3/Bouton_Sound");
    ASSERT_TRUE(aide);
    ASSERT_TRUE(until([&] { return aide->activeInHierarchy() && aide->transformOrNull()->localScale().x > 0.99f; }, 3));
    tap(aide);
    auto* message = Match3ViewElements::TextAideInacAct.get();
    ASSERT_TRUE(message);
    ASSERT_TRUE(until([&] { return message->localScale().x > 0.99f; }, 2)) << "the hint message popped in";
    EXPECT_EQ(message->gameObject().getComponent<platform::ui::RichTextLabel>()->text(),
              "<font=\"BubCyrilic SDF\" material=\"BubCyrilic_ButonsBonusRougebordBlanc\">" +
                  ModelTexte::GetTexte(2323).value_or("?"));
    EXPECT_TRUE(until([&] { return message->localScale().x < 0.01f; }, 3)) << "and went";
}

// In triple mode the bonus gauge is full: it breathes under its white glow
// and the panel's mushrooms rock in turn while the board is played.
TEST_F(LevelBoardsRoadTest, InTripleModeTheFullBonusGaugeGlowsAndItsMushroomsRock) {
    Bonus b;
    premiereManche(3, 0, b);
    ASSERT_GT(b.images, 20) << "the first round was not played";
    EXPECT_EQ(b.montrees, b.images);
    EXPECT_LT(b.min, 0.1f);
    EXPECT_GT(b.max, 0.4f);
    EXPECT_LE(b.max, 0.5f);
    EXPECT_LT(b.angleMin, -4.0f);
    EXPECT_GT(b.angleMax, 4.0f);
    // Its lights run as two sweeps at the triple pace, under the rosette.
    ASSERT_GT(b.lumieres, 10);
    EXPECT_TRUE(b.deuxBouts);
    EXPECT_LT(b.allumees, b.lumieres / 2);
    EXPECT_TRUE(b.rosaceVue);
    EXPECT_FALSE(b.rosaceCachee);
}

// A gauge not full in the simple mode: no glow, and the mushrooms stand still.
TEST_F(LevelBoardsRoadTest, ABonusGaugeNotFullShowsNoGlowAndItsMushroomsStandStill) {
    Bonus b;
    premiereManche(1, 40, b);
    ASSERT_GT(b.images, 20) << "the first round was not played";
    EXPECT_EQ(b.montrees, 0);
    EXPECT_EQ(b.angleMin, 0.0f);
    EXPECT_EQ(b.angleMax, 0.0f);
    // Its lights sweep all the same; no rosette out of triple mode.
    EXPECT_TRUE(b.deuxBouts);
    EXPECT_FALSE(b.rosaceVue);
    EXPECT_TRUE(b.rosaceCachee);
}

// The harvest objective reached by a won level's mushrooms: the server pays
// the piggy bank once, a piggy drops in, flies into the HUD piggy bank and
// bursts there, and the win goes on at once with no piggy-bank pop-up: its
// share offer, then the next level.
TEST_F(LevelBoardsRoadTest, APiggyBankPaidOnAWonLevelFliesIntoTheHudAndTheWinGoesOn) {
    premierNiveau(1);
    editFixture("match3.json", [](platform::Json& m) {
        m["service_m3"]["objectif"]["champi"] = 2;
        m["service_m3"]["objectif"]["tirelire"] = 50;
        m["service_m3"]["objectif"]["reward"] = 50;
    });
    ASSERT_TRUE(startChild());
    ASSERT_EQ(boot(Boot{}), "");
    const int tirelire = ModelJoueur::Tirelire;
    struct {
        bool vu = false, etoile = false, popUp = false;
        float distanceMin = 1e9f;
        // Where the piggy bank stood in the window when the picture came closest.
        platform::ui::Rect cibleAuPlusPres{};
    } c;
    eachFrame = [this, &c](double) {
        if (PopUpsManager::ActualPopUp_Data && PopUpsManager::ActualPopUp_Data->ID == KindOfPopup::TirelireGagnee)
            c.popUp = true;
        GameObject* fx = engine->find("Canvas/Match3_portrait/stfxTirelireVictoire");
        if (!fx) return;
        c.vu = true;
        if (fx->findChild("Star")) c.etoile = true;
        GameObject* cochon = fx->findChild("Cochon");
        GameObject* cible = engine->find("Canvas/Match3_portrait/HUD_Movable/layout/groupe_droite/Tirelire");
        if (cochon && cible) {
            // To the piggy bank's middle (its box hangs from its top edge).
            const auto a = cochon->transformOrNull()->position();
            const auto b = platform::ui::RectTransform::of(*cible).worldRect().center();
            if (const float d = std::hypot(a.x - b.x, a.y - b.y); d < c.distanceMin) {
                c.distanceMin = d;
                c.cibleAuPlusPres = platform::ui::RectTransform::of(*cible).worldRect();
            }
        }
    };
    ASSERT_EQ(playScenario("manche_gagnee.json", {}), std::vector<std::string>{});
    // The win went on to the piggy bank's share offer; closed, the next level comes.
    auto offre = [] {
        return PopUpsManager::ActualPopUp_Data && PopUpsManager::ActualPopUp_Data->ID == KindOfPopup::Dialogue;
    };
    ASSERT_TRUE(until(offre, 20)) << "piggy seen " << c.vu;
    EXPECT_TRUE(c.vu);
    ASSERT_TRUE(until([&] { return !c.vu || !engine->find("Canvas/Match3_portrait/stfxTirelireVictoire"); }, 5));
    GameObject* non = engine->find("GameController/goCanvasPopupsPortrait/PopUpDialogue/Boutons/Bouton1");
    ASSERT_TRUE(non);
    until([] { return false; }, 1.5);  // the offer pops in
    tap(non);
    ASSERT_TRUE(until([&] {
        GameObject* play = engine->find("Canvas/Match3_portrait/fx/ParentPlay");
        return play && play->activeInHierarchy();
    }, 20)) << "the next level's start panel came";
    EXPECT_TRUE(c.etoile) << "a star burst where it landed";
    EXPECT_LT(c.distanceMin, 40.0f) << "it reached the HUD piggy bank";
    // The menu's fast unfold had raised the piggy bank into the window for it.
    const platform::ui::Vec2 fenetre = platform::ui::Screen::size();
    const platform::ui::Rect& t = c.cibleAuPlusPres;
    EXPECT_TRUE(t.x >= 0 && t.y >= 0 && t.xMax() <= fenetre.x && t.yMax() <= fenetre.y)
        << "the piggy bank stood at " << t.x << "," << t.y << " " << t.width << "x" << t.height;
    EXPECT_FALSE(c.popUp);
    int gains = 0;
    for (const auto& r : requests("MATCH3"))
        gains += r.contains("payload") && r["payload"].is_object() && r["payload"].value("cas", std::string()) == "gain_objectif";
    EXPECT_EQ(gains, 1);
    EXPECT_EQ(ModelJoueur::Tirelire, tirelire + 50);
}

// A won level fills a three-quarter bonus gauge: the server raises the mode to
// double, and the BONUS badge flies in with its ring of lights swept from two
// sides before the win goes on.
TEST_F(LevelBoardsRoadTest, AWonLevelThatFillsTheBonusGaugeShowsTheBadgeWithItsLights) {
    premierNiveau(1);
    editFixture("match3.json", [](platform::Json& m) { m["service_m3"]["bonus"]["jauge_pourcif"] = 75; });
    ASSERT_TRUE(startChild());
    ASSERT_EQ(boot(Boot{}), "");
    struct {
        bool badge = false, deuxBouts = false;
        int lumieres = 0;
    } c;
    eachFrame = [this, &c](double) {
        GameObject* fx = engine->find("Canvas/Match3_portrait/stFXBonusCompleted");
        auto* anneau = fx ? fx->getComponent<LoupiotesBONUS>() : nullptr;
        if (!anneau) return;
        c.badge = true;
        const auto& l = anneau->MesLoupioutes;
        c.lumieres = static_cast<int>(l.size());
        c.deuxBouts = c.deuxBouts || deuxMoities(l);
    };
    ASSERT_EQ(playScenario("manche_gagnee.json", {}), std::vector<std::string>{});
    ASSERT_TRUE(until([&] { return c.badge && !engine->find("Canvas/Match3_portrait/stFXBonusCompleted"); }, 20))
        << "badge seen " << c.badge;
    EXPECT_EQ(ModelPartieMatch3::bonus_multiplicateur, 2);
    EXPECT_GT(c.lumieres, 6);
    EXPECT_TRUE(c.deuxBouts);
}

// A won level brings the next level's start panel, the counters' band risen
// into the window under it; Play tapped there puts the panel away as the next
// level starts, the menu folded, the band back under the window's bottom edge
// and its board in.
TEST_F(LevelBoardsRoadTest, PlayOnTheNextLevelsPanelPutsThePanelAwayAsTheLevelStarts) {
    premierNiveau(1);
    ASSERT_TRUE(startChild());
    ASSERT_EQ(boot(Boot{}), "");
    ASSERT_EQ(playScenario("manche_gagnee.json", {}), std::vector<std::string>{});
    GameObject* panneau = nullptr;
    ASSERT_TRUE(until([&] {
        // A share offer on the way is turned down, as a player in a hurry does.
        if (PopUpsManager::ActualPopUp_Data && PopUpsManager::ActualPopUp_Data->ID == KindOfPopup::Dialogue)
            if (GameObject* non = engine->find("GameController/goCanvasPopupsPortrait/PopUpDialogue/Boutons/Bouton1"))
                if (non->activeInHierarchy()) tap(non);
        panneau = engine->find("Canvas/Match3_portrait/fx/ParentPlay");
        return panneau && panneau->activeInHierarchy() && ModelPartieMatch3::niveau == 2;
    }, 40)) << "the next level's start panel came";
    until([] { return false; }, 2.5);  // its Play pops in
    GameObject* play = panneau->findChild("Play");
    ASSERT_TRUE(play && play->activeInHierarchy());
    GameObject* barre = engine->find("Canvas/Match3_portrait/HUD_Movable/layout");
    ASSERT_TRUE(barre);
    const float hauteur = platform::ui::Screen::size().y;
    const platform::ui::Rect leve = platform::ui::RectTransform::of(*barre).worldRect();
    EXPECT_GE(leve.y, -0.5f) << "the band is inside the window";
    EXPECT_LE(leve.yMax(), hauteur + 0.5f);
    tap(play);
    // Frame by frame: the emptied panel waits for the server's board, and goes
    // in the frame its reply starts the level, never to show during play.
    int enAttente = 0, pendantLeJeu = 0;
    ASSERT_TRUE(until([&] {
        if (!ModelPartieMatch3::partie_dispo) {
            enAttente += panneau->activeInHierarchy();
            return false;
        }
        pendantLeJeu += panneau->activeInHierarchy();
        return ControllerM3::BeginningOver();
    }, 20)) << "the next level started";
    EXPECT_GT(enAttente, 0) << "the panel stayed while the board was asked for";
    EXPECT_EQ(pendantLeJeu, 0) << "the panel went as the level started";
    until([] { return false; }, 1);
    EXPECT_FALSE(panneau->activeInHierarchy()) << "the panel was put away";
    EXPECT_FALSE(MenuDefilantVertical::bDeplie);
    GameObject* cadre = engine->find(std::string(kPlacement) + "Cadre");
    ASSERT_TRUE(cadre);
    EXPECT_GT(platform::ui::RectTransform::of(*cadre).worldRect().width, 100) << "the board shows";
    const platform::ui::Rect b = platform::ui::RectTransform::of(*barre).worldRect();
    EXPECT_LE(b.yMax(), 0.5f) << "the band is back under the window";
}

namespace {

// The server's in-level help (tuto) off or on for every level, and the won
// level paying the piggy bank (its flight, then its share offer) or not.
struct Verre {
    int tuto;
    bool tirelire;
};
void PrintTo(const Verre& v, std::ostream* out) { *out << "tuto " << v.tuto << (v.tirelire ? ", piggy bank" : ""); }

// The glass panel once a level's play has started after a won one.
class LevelBoardsGlassRoadTest : public LevelBoardsRoadTest, public ::testing::WithParamInterface<Verre> {
protected:
    // Taps the shown pop-up's way on once it has popped in: the help's close,
    // a dialog's first button (the level start's yes, the share offer's no).
    void passerPopUp() {
        auto& d = PopUpsManager::ActualPopUp_Data;
        if (!d) return;
        const char* bouton = d->ID == KindOfPopup::Aide1      ? "PopUpAide1/BoutonClose"
                             : d->ID == KindOfPopup::Dialogue ? "PopUpDialogue/Boutons/Bouton1"
                                                              : nullptr;
        if (d->ID == KindOfPopup::Aide1) aides.push_back(ModelPartieMatch3::niveau);
        GameObject* b =
            bouton ? engine->find(std::string("GameController/goCanvasPopupsPortrait/") + bouton) : nullptr;
        if (b && b->activeInHierarchy() && b->transformOrNull()->lossyScale().x > 0.99f) tap(b);
    }
    // Frames until the board of level `niveau` takes moves.
    bool jusquAuJeu(int niveau) {
        return until([&] {
            passerPopUp();
            return ModelPartieMatch3::niveau == niveau && ScenarioRunner::BoardTakesMoves();
        }, 40);
    }
    // Frames until the next level's start panel shows its Play (hidden, it
    // stays active at no size).
    GameObject* jusquAuPlay() {
        GameObject* play = nullptr;
        until([&] {
            passerPopUp();
            play = engine->find("Canvas/Match3_portrait/fx/ParentPlay/Play");
            return play && play->activeInHierarchy() && play->transformOrNull()->lossyScale().x > 0.5f &&
                   !PopUpsManager::ActualPopUp_Data;
        }, 40);
        return play;
    }
    // The levels the help showed on (once a frame while it stood).
    std::vector<int> aides;
};

}  // namespace

// A level won, the next one's Play tapped: once its play has started, the
// glass is back to its purple liquid at full size, filled to the moves left,
// and the moves number shows them; the won look stayed on the won level.
TEST_P(LevelBoardsGlassRoadTest, TheNextLevelsPlayStartsWithTheLiquidGlassAndItsMoves) {
    premierNiveau(1);
    const Verre cas = GetParam();
    editFixture("match3.json", [&cas](platform::Json& m) {
        m["service_m3"]["tuto"] = cas.tuto;
        if (cas.tirelire) {
            m["service_m3"]["objectif"]["champi"] = 2;
            m["service_m3"]["objectif"]["tirelire"] = 50;
            m["service_m3"]["objectif"]["reward"] = 50;
        }
    });
    ASSERT_TRUE(startChild());
    ASSERT_EQ(boot(Boot{}), "");
    // The first-level script's start, up to the home's Play: what comes next
    // depends on the help.
    std::ifstream in(std::string(ZF_SCENARIOS_DIR) + "/manche_gagnee.json");
    platform::Json debut = platform::Json::array();
    for (const auto& pas : platform::Json::parse(in)) {
        debut.push_back(pas);
        if (pas.value("path", std::string()).ends_with("boutonPlay")) break;
    }
    ASSERT_EQ(playSteps(platform::toCompactJson(debut)), std::vector<std::string>{});
    ASSERT_TRUE(jusquAuJeu(1));
    ASSERT_EQ(playSteps(R"([{"do":"play_move","cells":[0,2,1,2],"dt":0.02}])"), std::vector<std::string>{});
    GameObject* vitre = engine->find("Canvas/Match3_portrait/Always Show/Fond Mauve/FondVitre");
    ASSERT_TRUE(vitre);
    auto* fv = vitre->getComponent<FondVitre>();
    // The glass over the liquid, and the dark back under it, as the first level shows them.
    const float verre = fv->Vitre->alpha(), fond = fv->FondNoir->alpha();
    ASSERT_TRUE(until([] { return FondVitre::IsChampi; }, 10)) << "the won level showed the won look";
    GameObject* play = jusquAuPlay();
    ASSERT_TRUE(play && play->transformOrNull()->lossyScale().x > 0.5f) << "the next level's start panel came";
    until([] { return false; }, 1.5);  // the panel pops in
    tap(play);
    ASSERT_TRUE(jusquAuJeu(2)) << "level " << ModelPartieMatch3::niveau << ", moves " << ModelPartieMatch3::Move();
    EXPECT_EQ(std::count(aides.begin(), aides.end(), 2) > 0, cas.tuto == 1) << "the help showed on level 2";
    until([] { return false; }, 1.5);  // the glass's and the moves' animations end
    auto* liquide = fv->ImageActuelle.get();
    ASSERT_TRUE(liquide);
    EXPECT_EQ(liquide->sprite(), fv->baseSprite) << "the liquid, not the mushroom";
    EXPECT_NEAR(liquide->color().r, fv->Mauve.r, 0.01f);
    EXPECT_NEAR(liquide->color().b, fv->Mauve.b, 0.01f);
    EXPECT_NEAR(fv->MyRect->localScale().x, 1.0f, 0.01f);
    EXPECT_NEAR(fv->Vitre->alpha(), verre, 0.01f) << "the glass lets the liquid and the moves through";
    EXPECT_NEAR(fv->FondNoir->alpha(), fond, 0.01f);
    EXPECT_NEAR(liquide->fillAmount(), FondVitre::Remplissage(ModelPartieMatch3::Move()), 0.01f);
    auto* coups = MessageDansVitre::CoupsRestants.get();
    ASSERT_TRUE(coups);
    ASSERT_GT(ModelPartieMatch3::Move(), 0);
    EXPECT_TRUE(coups->gameObject().activeInHierarchy());
    EXPECT_NEAR(coups->alpha(), 1.0f, 0.01f);
    EXPECT_NEAR(coups->gameObject().transformOrNull()->localScale().x, 1.0f, 0.01f);
    EXPECT_EQ(coups->text(), std::to_string(ModelPartieMatch3::Move()));
}

INSTANTIATE_TEST_SUITE_P(HelpAndPiggyBank, LevelBoardsGlassRoadTest,
                         ::testing::Values(Verre{0, false}, Verre{1, false}, Verre{0, true}, Verre{1, true}),
                         [](const auto& i) {
                             return std::string(i.param.tuto ? "WithTheHelp" : "WithoutHelp") +
                                    (i.param.tirelire ? "AndThePiggyBank" : "");
                         });
