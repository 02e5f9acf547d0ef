/*
 * Opens the winners showcase and the winners list offscreen, at several screen sizes and with
 * made-up winners, and takes a named picture of each case. Each pass fills the static model and
 * sets the size before it asks GameController for the scene, then lets the engine run until the
 * view has settled. The model and the access flag outlive a test, so the fixture puts them back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/GameController.h"
#include "app/LocaleParser.h"
#include "app/PopUpsManager.h"
#include "app/SFXManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellTemplates.h"
#include "app/TextesHorsLigne.h"
#include "cave/Caverne_VainqueursView.h"
#include "cave/MasterDefilement.h"
#include "cave/ModelPreCaverne.h"
#include "cave/Gagnant.h"
#include "cave/PreCadeauxView.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "platform/Clock.h"
#include "platform/ImageCodec.h"
#include "platform/SavedPreferences.h"
#include "platform/ui/Screen.h"
#include "support/ScreenshotFixture.h"
#include "ui/BoutonColors.h"

namespace {

// The winners showcase drawn offscreen, with one and with two ribbons.
class WinnersScreenshot : public testing_support::ScreenshotFixture {
protected:
    // A constructor cannot hold a fatal assertion, so it just returns when the engine did not
    // start; each test then fails on its own check of started.
    WinnersScreenshot() {
        ModelPreCaverne::Reset();
        if (!started) return;
        openShell({}, false);
    }
    ~WinnersScreenshot() override {
        ModelPreCaverne::Reset();
        ModelJoueur::AccesCaverne = 0;
    }
    // Fills one block of 30 winners, with ids from 1200 down to 1171. Names repeat every 6 and
    // prices every 7, so no two cards show the same pair. The total of 100 is larger than the
    // list, as when only the first block is loaded.
    static void Bloc() {
        const char* noms[] = {"Tablet", "Headphones", "Smart watch", "Camera", "Game console", "Bicycle"};
        std::vector<ModelGagnant> l;
        for (int i = 0; i < 30; ++i) {
            ModelGagnant g;
            g.id_gagnant = 1200 - i;
            g.name = noms[i % 6];
            g.prix = 49.99f + 37.0f * static_cast<float>(i % 7);
            l.push_back(g);
        }
        ModelPreCaverne::liste_gagnants = l;
        ModelPreCaverne::total = 100;
        ModelPreCaverne::prix_total = 22088.6f;
    }
    // The drawing surface and the size known to the UI must change together. Call it before
    // AfficherVue, so the view opens at the new size.
    void Taille(int w, int h) {
        player->backend().resize(w, h);
        platform::ui::Screen::setSize(w, h);
    }
    void Photo(const std::string& nom) {
        platform::PixelImage px = ScreenshotFixture::photo("winners", nom);
    }
};

TEST_F(WinnersScreenshot, TheShowcaseWithOneAndWithTwoRibbons) {
    ASSERT_TRUE(started);
    Bloc();
    struct Cas {
        int w, h, acces;
        bool deux;
        const char* nom;
    };
    for (const Cas& c : {Cas{768, 1024, 0, false, "1-showcase-one-ribbon-no-access"},
                         Cas{720, 1280, 1, true, "2-showcase-two-ribbons"}}) {
        SCOPED_TRACE(c.nom);
        Taille(c.w, c.h);
        ModelJoueur::AccesCaverne = c.acces;
        GameController::AfficherVue(Scenes::Caverne_Vainqueurs);
        // Waits at most 5 seconds, in steps of a sixtieth, for the view change to end. The further
        // 1.5 seconds let the showcase move on before the picture.
        EXPECT_TRUE(engine().runUntil([] { return GameController::CanChangeView(); }, 5, 1.0 / 60));
        engine().runFor(1.5, 1.0 / 60);
        ASSERT_NE(Caverne_VainqueursView::Instance, nullptr);
        EXPECT_EQ(MasterDefilement::Have2Ranks, c.deux);
        Photo(c.nom);
    }
}

// The list: two rows on page 1 (back arrows greyed), one row on a shorter
// screen, and a list without winners.
TEST_F(WinnersScreenshot, TheWinnersList) {
    ASSERT_TRUE(started);
    struct Cas {
        int w, h, total;
        const char* nom;
    };
    for (const Cas& c : {Cas{768, 1100, 100, "3-list-two-rows-page-1"}, Cas{768, 1024, 100, "4-list-one-row"},
                         Cas{768, 1100, 0, "5-list-no-winner"}}) {
        SCOPED_TRACE(c.nom);
        Bloc();
        // Replaces the 100 set by Bloc, so this must come after it.
        ModelPreCaverne::total = c.total;
        if (c.total == 0) {
            // Leaves the model with no list at all, which is not the same as an empty one.
            ModelPreCaverne::liste_gagnants.reset();
            ModelPreCaverne::prix_total = 0;
        }
        Taille(c.w, c.h);
        ModelJoueur::AccesCaverne = 1;
        GameController::AfficherVue(Scenes::PreCaverne);
        EXPECT_TRUE(engine().runUntil([] { return GameController::CanChangeView(); }, 5, 1.0 / 60));
        engine().runFor(1.0, 1.0 / 60);
        auto* v = PreCadeauxView::Instance;
        ASSERT_NE(v, nullptr);
        // True for the first case only. The card at index 1 needs a list with at least two
        // winners.
        if (c.total > 0 && c.h == 1100) {
            // The second card turned over by the pointer.
            platform::ui::PointerEventData e;
            // The handler is called directly, so no pointer position matters; 0.4 seconds are then
            // run for the card to turn.
            v->MesGagnants[1]->OnPointerEnter(e);
            engine().runFor(0.4, 1.0 / 60);
        }
        Photo(c.nom);
        // Leaving for Home makes the next pass open the list afresh with its own size and data.
        // The wait matters because the next pass asks for another view change straight away.
        GameController::AfficherVue(Scenes::Home);
        EXPECT_TRUE(engine().runUntil([] { return GameController::CanChangeView(); }, 5, 1.0 / 60));
    }
}

}  // namespace
