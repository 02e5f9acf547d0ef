// The level HUD's tooltips on the game's boot against the local game server
// run as a child process: a finger pressed on the piggy bank, the harvest's
// reward or the bonus mode's name brings its explanation in a bubble inside
// the window, which fades after a while; a counter with nothing to explain
// (the mushrooms' death time with none harvested) opens no bubble.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "net/ModelTexte.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Screen.h"
#include "support/road/GameRoadFixture.h"
#include "ui/Infobulle.h"

namespace {

using platform::GameObject;

class LevelTooltipsRoadTest : public localserver::testing::GameRoadFixture {
protected:
    LevelTooltipsRoadTest() : GameRoadFixture("zf-level-tooltips-road") {}
    GameObject* hud(const std::string& path) {
        auto* c = engine->find("Canvas");
        return c ? c->findChild("Match3_portrait/" + path) : nullptr;
    }
    void attendre(double s) { until([] { return false; }, s); }
};

// The level's harvest objective: none (the reward has nothing to explain) or 8 mushrooms.
class LevelTooltipsObjectiveRoadTest : public LevelTooltipsRoadTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelTooltipsObjectiveRoadTest, APressedCounterExplainsItselfInABubbleThatFades) {
    const int objectif = GetParam();
    editFixture("match3.json", [objectif](platform::Json& m) {
        m["service_m3"]["bonus"]["multiplicateur"] = 2;
        m["service_m3"]["objectif"]["champi"] = objectif;
    });
    ASSERT_TRUE(startChild());
    ASSERT_EQ(boot(), "");
    ASSERT_EQ(playScenario("jouer_notifs_non.json", [] {}), std::vector<std::string>{});
    attendre(1);
    struct Cas {
        const char* nom;
        const char* zone;
        int texte;  // the explanation's text id; -1: nothing to explain, no bubble
        // In the counters' band: the menu button raises it into view first.
        bool dansLaBande = false;
    };
    const Cas cas[] = {
        {"doubled mode", "Always Show/Fond Mauve (2)/Champignons (1)/Mode/Info", 1864},
        {"reward", "Always Show/Fond Mauve (1)/Champignons/Recompense/Info", objectif > 0 ? 1987 : -1},
        {"mushrooms' death", "Always Show/Fond Mauve (1)/Champignons/Nombre/Info", -1},
        {"piggy bank", "HUD_Movable/layout/groupe_droite/Tirelire/Info", ModelTexte::MATCH3_INFO_TIRELIRE_JOUEUR(), true},
    };
    const platform::ui::Vec2 fenetre = platform::ui::Screen::size();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        if (c.dansLaBande) {
            tap(hud("HUD_Movable/Bouton_Menu"));
            attendre(1.5);
        }
        GameObject* zone = hud(c.zone);
        ASSERT_TRUE(zone && zone->activeInHierarchy());
        auto* bulle = zone->getComponent<Infobulle>();
        ASSERT_TRUE(bulle && bulle->Alpha());
        const auto point = platform::ui::Input::screenPointOf(*zone);
        platform::ui::Input::pointerDown(point);
        attendre(0.5);
        platform::ui::Input::pointerUp(point);
        frame(1.0 / 60.0);
        if (c.texte < 0) {
            EXPECT_LT(bulle->Alpha()->alpha(), 0.01f) << "nothing to explain: no bubble";
            continue;
        }
        EXPECT_GT(bulle->Alpha()->alpha(), 0.99f) << "the bubble shows";
        const std::string attendu = ModelTexte::GetTexte(c.texte).value_or("?");
        const std::string lu = bulle->texte->text();
        EXPECT_EQ(lu.find("NOT DEFINED"), std::string::npos) << "the text table holds it: " << lu;
        // Up to the first number the game writes in.
        const std::size_t n = std::min<std::size_t>(attendu.find('{'), 12);
        EXPECT_EQ(lu.substr(0, n), attendu.substr(0, n)) << lu;
        if (c.texte == 1987) {
            EXPECT_NE(lu.find(std::to_string(objectif)), std::string::npos) << lu;
        }
        const platform::ui::Rect r = platform::ui::RectTransform::of(*zone->findChild("Bulle")).worldRect();
        EXPECT_GE(r.x, -1);
        EXPECT_GE(r.y, -1);
        EXPECT_LE(r.xMax(), fenetre.x + 1);
        EXPECT_LE(r.yMax(), fenetre.y + 1);
        attendre(6);
        EXPECT_LT(bulle->Alpha()->alpha(), 0.01f) << "the bubble faded";
    }
}

INSTANTIATE_TEST_SUITE_P(Objectives, LevelTooltipsObjectiveRoadTest, ::testing::Values(0, 8));

}  // namespace
