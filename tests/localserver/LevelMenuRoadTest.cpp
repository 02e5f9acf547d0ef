// The level's sliding menu on the game's boot against the local game server
// run as a child process, tapped where the player sees it: Play on the home
// screen opens the level's screen, and the menu's bulb switches the hint off
// and on, says so, shows which and keeps it for the next start; in every
// window the menu raises the counters' band from under the window's bottom
// edge with its buttons and Play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/GameController.h"
#include "boot/Vues.h"
#include "match3/runtime/Shuffle.h"
#include "match3/view/MenuDefilantVertical.h"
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

struct Fenetre {
    int largeur, hauteur;
    const char* nom;
};

class LevelMenuRoadTest : public localserver::testing::GameRoadFixture {
protected:
    LevelMenuRoadTest() : GameRoadFixture("zf-level-menu-road") {}
    // The level's screen, opened by Play on the home screen.
    void ouvrirLeNiveau() {
        ASSERT_TRUE(startChild());
        ASSERT_EQ(boot(), "");
        ASSERT_EQ(playScenario("jouer_notifs_non.json", [] {}), std::vector<std::string>{});
        attendre(3);
    }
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
    ASSERT_NO_FATAL_FAILURE(ouvrirLeNiveau());
    ASSERT_EQ(GameController::_vueActuelleId, Scenes::Match3);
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

// Whatever the board's scale the window gives, the counters' band waits under
// the window's bottom edge during play; the menu button tapped raises it into
// the window with the fold button, the strip's four buttons and Play, each
// inside the window, apart from the others and taking the tap at its centre,
// while the board steps aside; the fold button puts the band and the board back.
TEST_F(LevelMenuRoadTest, InEveryWindowTheMenuRaisesTheCountersWithItsButtonsAndPlay) {
    ASSERT_NO_FATAL_FAILURE(ouvrirLeNiveau());
    const platform::ui::Vec2 taille = platform::ui::Screen::size();
    for (const Fenetre f : {Fenetre{768, 1024, "portrait"}, Fenetre{384, 512, "small"}, Fenetre{1024, 600, "landscape"},
                            Fenetre{600, 1400, "tall"}}) {
        SCOPED_TRACE(f.nom);
        platform::ui::Screen::setSize(f.largeur, f.hauteur);
        attendre(1);
        auto* menu = hud(std::string(kHud) + "HUD_Movable/Bouton_Menu");
        auto* bande = hud(std::string(kHud) + "HUD_Movable/layout");
        auto* play = hud(std::string(kHud) + "fx/ParentPlay/Play");
        auto* plateau = engine->find("Canvas x2")->findChild("Canvas Jeu Portrait/PlacementPlateauPortrait/Cadre");
        ASSERT_TRUE(menu && bande && play && plateau);
        const platform::ui::Rect m = rect(*menu);
        EXPECT_TRUE(m.x >= -1 && m.y >= -1 && m.xMax() <= f.largeur + 1 && m.yMax() <= f.hauteur + 1);
        ASSERT_TRUE(sousLeDoigt(*menu)) << "covered by " << dessus(*menu);
        const platform::ui::Rect avant = rect(*bande);
        EXPECT_LE(avant.yMax(), 1) << "the counters wait under the window during play";
        EXPECT_GT(rect(*plateau).width, 100) << "the board shows";
        tap(menu);
        attendre(1.5);
        const platform::ui::Rect apres = rect(*bande);
        EXPECT_GE(apres.y, -1) << "the band rose into the window";
        EXPECT_LE(apres.yMax(), f.hauteur + 1);
        EXPECT_NEAR(apres.x, avant.x, 0.5);
        // Everything the player taps now: inside the window, under the finger, apart.
        std::vector<platform::GameObject*> boutons{hud(std::string(kHud) + "HUD_Movable/Bouton_Menu_repliant"), play};
        for (const char* b : {"Bouton_Home", "Bouton_Sound", "Bouton_Aide", "Bouton_Musique"})
            boutons.push_back(hud(std::string(kHud) + "HUD_Movable/MenuDefilantm3/" + b));
        for (const char* b : {"groupe_gauche/Vie/Bouton_Base", "groupe_gauche/Coupe/Bouton_Base",
                              "groupe_gauche/Gems/Bouton_Base", "groupe_droite/Bouton_Cadeaux", "groupe_droite/Tirelire"})
            boutons.push_back(hud(std::string(kHud) + "HUD_Movable/layout/" + b));
        for (std::size_t i = 0; i < boutons.size(); ++i) {
            ASSERT_TRUE(boutons[i] && boutons[i]->activeInHierarchy()) << i;
            const std::string n = boutons[i]->name();
            const platform::ui::Rect a = rect(*boutons[i]);
            EXPECT_TRUE(a.x >= -1 && a.y >= -1 && a.xMax() <= f.largeur + 1 && a.yMax() <= f.hauteur + 1) << n;
            if (n != "Tirelire") {
                EXPECT_TRUE(sousLeDoigt(*boutons[i])) << n << " is covered by " << dessus(*boutons[i]);
            }
            for (std::size_t j = i + 1; j < boutons.size(); ++j) {
                const platform::ui::Rect c = rect(*boutons[j]);
                EXPECT_TRUE(a.xMax() <= c.x + 0.5f || c.xMax() <= a.x + 0.5f || a.yMax() <= c.y + 0.5f ||
                            c.yMax() <= a.y + 0.5f)
                    << n << " and " << boutons[j]->name() << " overlap";
            }
        }
        EXPECT_LE(rect(*plateau).width, 2) << "the board steps aside";
        tap(boutons[0]);
        attendre(1.5);
        EXPECT_GT(rect(*plateau).width, 100) << "the fold puts the board back";
        EXPECT_NEAR(rect(*bande).y, avant.y, 0.5) << "and the band under the window";
        EXPECT_TRUE(sousLeDoigt(*menu));
    }
    platform::ui::Screen::setSize(static_cast<int>(taille.x), static_cast<int>(taille.y));
}

// The slide followed frame by frame after the menu button's tap: the band
// rises from under the window's bottom edge by the menu's distance in the
// window's scale, overshooting a little, the fold button riding over it; the
// board scales away and Play grows in; once up, the fold button stands above
// the band where the menu button stood over the edge; its tap brings the band
// straight back down under the edge and the board back.
TEST_F(LevelMenuRoadTest, TheBandRisesByTheSlideFrameByFrameAndGoesBackOnTheFold) {
    ASSERT_NO_FATAL_FAILURE(ouvrirLeNiveau());
    const platform::ui::Vec2 taille = platform::ui::Screen::size();
    for (const Fenetre f : {Fenetre{768, 1024, "portrait"}, Fenetre{384, 512, "small"}, Fenetre{1024, 600, "landscape"}}) {
        SCOPED_TRACE(f.nom);
        platform::ui::Screen::setSize(f.largeur, f.hauteur);
        attendre(1);
        auto* hudMobile = hud(std::string(kHud) + "HUD_Movable");
        auto* bande = hud(std::string(kHud) + "HUD_Movable/layout");
        auto* menu = hud(std::string(kHud) + "HUD_Movable/Bouton_Menu");
        auto* replier = hud(std::string(kHud) + "HUD_Movable/Bouton_Menu_repliant");
        auto* play = hud(std::string(kHud) + "fx/ParentPlay/Play");
        auto* plateau = engine->find("Canvas x2")->findChild("Canvas Jeu Portrait/PlacementPlateauPortrait/Cadre");
        ASSERT_TRUE(hudMobile && bande && menu && replier && play && plateau && MenuDefilantVertical::Current());
        const float y0 = rect(*bande).yMax();
        EXPECT_NEAR(y0, 0, 0.5f) << "the band's top stands on the window's bottom edge";
        const platform::ui::Rect m0 = rect(*menu);
        const float largeurPlateau = rect(*plateau).width;
        tap(menu);
        // Window pixels per canvas unit, and the distance the menu computed for this board.
        const float echelle = rect(*hudMobile).width / platform::ui::RectTransform::of(*hudMobile).rect().width;
        const float total = MenuDefilantVertical::Current()->ScreenMovingSidePixelNumber * echelle;
        EXPECT_GE(total, 328 * echelle - 0.5f);
        EXPECT_LE(total, 400 * echelle + 0.5f);
        // The fold button rides right over the band.
        const float ecart = rect(*replier).center().y - rect(*bande).yMax();
        EXPECT_NEAR(ecart, m0.center().y - y0, 1);
        float d = 0, plusHaut = 0, echellePlay = 0;
        bool plateauParti = false;
        for (int i = 0; i < 60; ++i) {
            frame(1.0 / 60);
            const float dn = rect(*bande).yMax() - y0;
            EXPECT_LT(std::fabs(dn - d), 0.2f * total) << "frame " << i << " jumps";
            EXPECT_NEAR(rect(*replier).center().y - rect(*bande).yMax(), ecart, 0.01f) << "frame " << i;
            // The board winds up and scales away; Play grows in.
            const float w = rect(*plateau).width;
            EXPECT_LE(w, largeurPlateau * 1.12f) << "frame " << i << ": no more than its ease's wind-up";
            plateauParti = plateauParti || w <= 2;
            if (play->activeInHierarchy()) echellePlay = std::max(echellePlay, play->transformOrNull()->localScale().x);
            plusHaut = std::max(plusHaut, dn);
            d = dn;
        }
        EXPECT_NEAR(d, total, 0.5f) << "the band ends one slide up";
        EXPECT_GT(plusHaut, total + 1) << "it overshoots a little";
        EXPECT_LT(plusHaut, total * 1.2f);
        EXPECT_TRUE(plateauParti) << "the board scaled away";
        EXPECT_GT(echellePlay, 1.2f) << "Play grew in";
        const platform::ui::Rect r = rect(*replier);
        EXPECT_NEAR(r.center().x, m0.center().x, 1);
        EXPECT_NEAR(r.center().y, m0.center().y + total, 1) << "the fold button stands one slide over the menu button's place";
        EXPECT_LE(r.yMax(), f.hauteur);
        attendre(0.5);
        tap(replier);
        for (int i = 0; i < 60; ++i) {
            frame(1.0 / 60);
            const float dn = rect(*bande).yMax() - y0;
            EXPECT_LE(dn, d + 0.01f) << "frame " << i << ": the band only goes down";
            d = dn;
        }
        EXPECT_NEAR(d, 0, 0.5f) << "the band is back under the window";
        EXPECT_NEAR(rect(*menu).center().y, m0.center().y, 1);
        attendre(0.5);
        EXPECT_NEAR(rect(*plateau).width, largeurPlateau, 2) << "the board is back";
    }
    platform::ui::Screen::setSize(static_cast<int>(taille.x), static_cast<int>(taille.y));
}

}  // namespace
