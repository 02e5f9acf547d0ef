// The doubled bonus mode's tap-here hint on the game's boot against the local
// game server run as a child process: a player who never opened the in-level
// help waits on the idle board until the hint pops in beside the help button;
// in every window it stands clear of the bonus gauge, its percentage, the
// time the mode has left and the help button, and a tap on that button opens
// the help and puts the hint away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match3/view/ClaquezIci.h"
#include "match3/view/GestionTuto.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "support/road/GameRoadFixture.h"

namespace {

using platform::GameObject;

constexpr const char* kPanneau = "Match3_portrait/Always Show/Fond Mauve (2)/Champignons (1)/";

class BonusHintRoadTest : public localserver::testing::GameRoadFixture {
protected:
    BonusHintRoadTest() : GameRoadFixture("zf-bonus-hint-road") {}
    GameObject* hud(const std::string& path) {
        auto* c = engine->find("Canvas");
        return c ? c->findChild(path) : nullptr;
    }
    void attendre(double s) { until([] { return false; }, s); }
    static platform::ui::Rect rect(GameObject& o) { return platform::ui::RectTransform::of(o).worldRect(); }
    static bool chevauche(const platform::ui::Rect& a, const platform::ui::Rect& b) {
        return a.x + 1 < b.xMax() && b.x + 1 < a.xMax() && a.y + 1 < b.yMax() && b.y + 1 < a.yMax();
    }
};

TEST_F(BonusHintRoadTest, TheTapHerePlateCoversNothingOfTheBonusPanelAndTheHelpPutsItAway) {
    editFixture("match3.json", [](platform::Json& m) {
        m["service_m3"]["bonus"]["multiplicateur"] = 2;
        m["service_m3"]["bonus"]["jauge_pourcif"] = 0;
    });
    ASSERT_TRUE(startChild());
    ASSERT_EQ(boot(), "");
    ASSERT_EQ(playScenario("jouer_notifs_non.json", [] {}), std::vector<std::string>{});
    // The board waits for the player: the hint comes on its own.
    ASSERT_TRUE(until([] { return ClaquezIci::IsPlaying; }, 45)) << "the hint never came";
    attendre(0.5);
    const platform::ui::Vec2 taille = platform::ui::Screen::size();
    struct Fenetre {
        int largeur, hauteur;
        const char* nom;
    };
    for (const Fenetre f : {Fenetre{768, 1024, "portrait"}, Fenetre{384, 512, "small"}, Fenetre{1024, 600, "landscape"}}) {
        SCOPED_TRACE(f.nom);
        platform::ui::Screen::setSize(f.largeur, f.hauteur);
        attendre(0.5);
        GameObject* plaque = hud(std::string(kPanneau) + "ClaquezIci/Fond");
        ASSERT_TRUE(plaque && plaque->activeInHierarchy());
        const platform::ui::Rect p = rect(*plaque);
        EXPECT_GT(p.width, 40) << "the plate shows at its size";
        EXPECT_GE(p.x, -1);
        EXPECT_LE(p.xMax(), f.largeur + 1);
        for (const char* partie : {"Jauge (1)", "Pourcentage", "Temps", "Bouton_Info"}) {
            GameObject* o = hud(std::string(kPanneau) + partie);
            ASSERT_TRUE(o) << partie;
            EXPECT_FALSE(chevauche(p, rect(*o))) << "the plate covers " << partie;
        }
    }
    platform::ui::Screen::setSize(static_cast<int>(taille.x), static_cast<int>(taille.y));
    attendre(0.5);
    tap(hud(std::string(kPanneau) + "Bouton_Info"));
    EXPECT_FALSE(ClaquezIci::IsPlaying) << "the help's button put the hint away";
    EXPECT_TRUE(until([] { return GestionTuto::AnimTutoEnCours; }, 2)) << "the help opened";
}

}  // namespace
