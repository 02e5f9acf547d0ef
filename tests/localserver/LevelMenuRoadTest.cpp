// The level's sliding menu on the game's boot against the local game server
// run as a child process, tapped where the player sees it: Play on the home
// screen opens the level's screen, and the menu's bulb switches the hint off
// and on, says so, shows which and keeps it for the next start; in every
// window the menu's buttons come out where the bar stands.
#include <gtest/gtest.h>

#include <string>

#include "app/GameController.h"
#include "boot/Vues.h"
#include "match3/runtime/Shuffle.h"
#include "net/ModelTexte.h"
#include "platform/GameObject.h"
#include "platform/SavedPreferences.h"
#include "platform/ui/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiSystem.h"
#include "support/road/GameRoadFixture.h"

namespace {

constexpr const char* kHud = "Match3_portrait/";
constexpr const char* kBulb = "Match3_portrait/HUD_Movable/MenuDefilantm3/Bouton_Sound";

class LevelMenuRoadTest : public localserver::testing::GameRoadFixture {
protected:
    LevelMenuRoadTest() : GameRoadFixture("zf-level-menu-road") {}
    platform::GameObject* hud(const std::string& path) {
        auto* c = engine->find("Canvas");
        return c ? c->findChild(path) : nullptr;
    }
    void attendre(double s) { until([] { return false; }, s); }
    // The picture the bulb's icon draws now.
    std::string iconeAmpoule() {
        auto* i = hud(std::string(kBulb) + "/Icone");
        auto* img = i ? i->getComponent<platform::ui::Image>() : nullptr;
        return img && img->sprite() ? img->sprite()->name() : std::string();
    }
    // Whether a tap at the object's centre reaches it (or one of its parts).
    bool sousLeDoigt(platform::GameObject& o) {
        auto hits = platform::ui::UiSystem::of(*engine).raycastAll(platform::ui::Input::screenPointOf(o));
        platform::GameObject* haut = hits.empty() ? nullptr : hits.front().gameObject;
        return haut && (haut == &o || haut->isChildOf(&o));
    }
    std::string dessus(platform::GameObject& o) {
        auto hits = platform::ui::UiSystem::of(*engine).raycastAll(platform::ui::Input::screenPointOf(o));
        std::string n;
        for (platform::GameObject* h = hits.empty() ? nullptr : hits.front().gameObject; h; h = h->parent())
            n = h->name() + (n.empty() ? "" : "/") + n;
        return n;
    }
    static platform::ui::Rect rect(platform::GameObject& o) { return platform::ui::RectTransform::of(o).worldRect(); }
    // What the hint's message over the board says, once it has popped in.
    std::string messageAide() {
        auto* o = hud(std::string(kHud) + "fx/AideActiveInactive");
        auto* l = o ? o->getComponent<platform::ui::RichTextLabel>() : nullptr;
        return l && o->activeInHierarchy() ? l->text() : std::string();
    }
};

TEST_F(LevelMenuRoadTest, TheBulbSwitchesTheHintOffAndOnAndShowsWhich) {
    ASSERT_TRUE(startChild());
    ASSERT_EQ(boot(), "");
    ASSERT_EQ(playScenario("jouer_notifs_non.json", [] {}), std::vector<std::string>{});
    ASSERT_EQ(GameController::_vueActuelleId, Scenes::Match3);
    attendre(3);
    ASSERT_FALSE(Shuffle::DesactiveAideContextuelle) << "a new player gets the hint";
    const std::string allumee = iconeAmpoule();
    EXPECT_NE(allumee.find("ampoule_on"), std::string::npos) << allumee;

    // Play opened the level's own screen, the one the boot registers for it.
    auto* menu = hud(std::string(kHud) + "HUD_Movable/Bouton_Menu");
    ASSERT_TRUE(menu && menu->activeInHierarchy());
    tap(menu);
    attendre(1.5);
    auto* bulb = hud(kBulb);
    ASSERT_TRUE(bulb && bulb->activeInHierarchy()) << "the unfolded menu shows the bulb";
    struct Cas {
        bool eteinte;
        const char* icone;
        int texte;  // what the message over the board says
    };
    for (const Cas c : {Cas{true, "ampoule_off", 2323}, Cas{false, "ampoule_on", 2322}}) {
        SCOPED_TRACE(c.icone);
        tap(bulb);
        attendre(0.4);
        EXPECT_EQ(Shuffle::DesactiveAideContextuelle, c.eteinte);
        EXPECT_NE(iconeAmpoule().find(c.icone), std::string::npos) << iconeAmpoule();
        EXPECT_NE(messageAide().find(ModelTexte::GetTexte(c.texte).value_or("?")), std::string::npos) << messageAide();
        EXPECT_EQ(platform::savedPreferences().GetInt("DesactiveAide", -1), c.eteinte ? 1 : 0) << "kept for the next start";
        attendre(1.5);
    }
}

// The bar hangs from the screen's top edge, so the menu does not slide it
// down, whatever the board's scale the window gives: the menu button tapped
// brings out its four buttons inside the window, each taking the tap at its
// centre, and the board steps aside until the fold button puts it back.
TEST_F(LevelMenuRoadTest, InEveryWindowTheMenuShowsItsButtonsWhereTheBarStands) {
    ASSERT_TRUE(startChild());
    ASSERT_EQ(boot(), "");
    ASSERT_EQ(playScenario("jouer_notifs_non.json", [] {}), std::vector<std::string>{});
    attendre(3);
    const platform::ui::Vec2 taille = platform::ui::Screen::size();
    struct Fenetre {
        int largeur, hauteur;
        const char* nom;
    };
    for (const Fenetre f : {Fenetre{768, 1024, "portrait"}, Fenetre{384, 512, "small"}, Fenetre{1024, 600, "landscape"},
                            Fenetre{600, 1400, "tall"}}) {
        SCOPED_TRACE(f.nom);
        platform::ui::Screen::setSize(f.largeur, f.hauteur);
        attendre(1);
        auto* menu = hud(std::string(kHud) + "HUD_Movable/Bouton_Menu");
        auto* barre = hud(std::string(kHud) + "HUD_Movable/layout");
        auto* plateau = engine->find("Canvas x2")->findChild("Canvas Jeu Portrait/PlacementPlateauPortrait/Cadre");
        ASSERT_TRUE(menu && barre && plateau);
        ASSERT_TRUE(sousLeDoigt(*menu));
        const platform::ui::Rect avant = rect(*barre);
        EXPECT_GT(rect(*plateau).width, 100) << "the board shows";
        tap(menu);
        attendre(1.5);
        const platform::ui::Rect apres = rect(*barre);
        EXPECT_NEAR(apres.y, avant.y, 0.5) << "the bar does not slide";
        EXPECT_NEAR(apres.x, avant.x, 0.5);
        for (const char* b : {"Bouton_Home", "Bouton_Sound", "Bouton_Aide", "Bouton_Musique"}) {
            auto* o = hud(std::string(kHud) + "HUD_Movable/MenuDefilantm3/" + b);
            ASSERT_TRUE(o && o->activeInHierarchy()) << b;
            const platform::ui::Rect r = rect(*o);
            EXPECT_GE(r.x, -1) << b;
            EXPECT_GE(r.y, -1) << b;
            EXPECT_LE(r.xMax(), f.largeur + 1) << b;
            EXPECT_LE(r.yMax(), f.hauteur + 1) << b;
            EXPECT_TRUE(sousLeDoigt(*o)) << b << " is covered by " << dessus(*o);
        }
        EXPECT_LE(rect(*plateau).width, 2) << "the board steps aside";
        auto* replier = hud(std::string(kHud) + "HUD_Movable/Bouton_Menu_repliant");
        ASSERT_TRUE(replier && replier->activeInHierarchy());
        tap(replier);
        attendre(1.5);
        EXPECT_GT(rect(*plateau).width, 100) << "the fold puts the board back";
    }
    platform::ui::Screen::setSize(static_cast<int>(taille.x), static_cast<int>(taille.y));
}

}  // namespace
