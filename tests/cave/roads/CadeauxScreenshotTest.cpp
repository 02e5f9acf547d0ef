/*
 * Opens the cave's gift page offscreen and takes pictures of it at two sizes, during a spend,
 * after an unlock and one step into the title's lights. Each test fills the static catalogue
 * first, then Ouvrir sets the size and shows the scene. The checks cover the instance and the
 * number of rows; the rest is left to the pictures. Time is moved only by fixed steps of a
 * sixtieth of a second, so a picture falls at the same moment in each run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameController.h"
#include "app/LocaleParser.h"
#include "app/PopUpsManager.h"
#include "app/SFXManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellTemplates.h"
#include "app/TextesHorsLigne.h"
#include "cave/CadeauxView.h"
#include "cave/CaverneCadeaux.h"
#include "cave/CaverneController.h"
#include "cave/ModelCaverne.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "platform/Clock.h"
#include "platform/ImageCodec.h"
#include "platform/SavedPreferences.h"
#include "support/ScreenshotFixture.h"
#include "ui/BoutonColors.h"

namespace {

using E = ModelCadeauCaverne;

// The open cave drawn offscreen: every tile state on a tall and a short
// screen, and the moments of a spend and of an unlock.
class CadeauxScreenshot : public testing_support::ScreenshotFixture {
protected:
    // The amounts are set before the shell opens, so the first drawing already has them. If the
    // player did not start, the shell is left alone and the tests fail on their own check of
    // started.
    CadeauxScreenshot() {
        CaverneController::Reset();
        ModelCaverne::Reset();
        ModelJoueur::Tirelire = 1200;
        ModelCaverne::bouton_spend = 500;
        ModelCaverne::prize_points = 1500;
        ModelCaverne::bouton_pp = 1;
        if (!started) return;
        openShell({}, false);
    }
    ~CadeauxScreenshot() override {
        CaverneController::Reset();
        ModelCaverne::Reset();
        ModelJoueur::Tirelire = 0;
    }
    // Makes one gift in the order the table below lists its columns. A type of 0 is a gem prize
    // and 1 a real gift; nb_gems is filled for both.
    static std::shared_ptr<E> g(int type, int pos, float prix, int unlock, std::string_view etat, int pp, const char* en) {
        auto c = std::make_shared<E>();
        c->type = type;
        c->position = pos;
        c->prix = prix;
        c->unlock = unlock;
        c->etat = std::string(etat);
        c->pp_prix = pp;
        c->nb_gems = 100;
        c->info = TexteMultiLangue(std::string_view(en));
        return c;
    }
    // Builds new gifts at each call, so changes made by a test do not carry over. For real gifts
    // the state goes with the amounts: 120 of 250 is still locked, 180 of 180 is opened, and the
    // states after a win also have the full price.
    static void Catalogue() {
        ModelCaverne::cadeauxCaverne =
            ModelCaverne::Catalogue{g(1, 1, 250, 120, E::ETAT_NORMAL, 900, "A light bike"),
                                    g(0, 2, 20, 5, E::ETAT_NORMAL, 0, "Gems"),
                                    g(1, 3, 180, 180, E::ETAT_OUVERT, 700, "Wireless"),
                                    g(1, 4, 49.99f, 30, E::ETAT_NORMAL, 1500, "A tablet"),
                                    g(1, 5, 300, 300, E::ETAT_ATTENTE_DOCUMENTS, 1200, "A watch"),
                                    g(1, 6, 320, 320, E::ETAT_DOC_OK, 1200, "A camera"),
                                    g(1, 7, 350, 350, E::ETAT_ENVOYE, 1400, "A console")};
    }
    // The size comes before the scene, because the number of rows depends on the room the page
    // finds when it is built.
    void Ouvrir(int w, int h) {
        player->backend().resize(w, h);
        run(2);  // the player hands the new size to the interface
        GameController::AfficherVue(Scenes::Cadeaux);
        EXPECT_TRUE(engine().runUntil([] { return GameController::CanChangeView(); }, 5, 1.0 / 60));
        engine().runFor(1.2, 1.0 / 60);
    }
    void Photo(const std::string& nom) {
        platform::PixelImage px = ScreenshotFixture::photo("cave", nom);
    }
};

TEST_F(CadeauxScreenshot, TheOpenCaveTallAndShort) {
    ASSERT_TRUE(started);
    Catalogue();
    Ouvrir(720, 1560);
    ASSERT_NE(CadeauxView::Instance, nullptr);
    // The tall screen has room for 3 rows of tiles, the short one further down for 1.
    EXPECT_EQ(CaverneCadeaux::NBrangees, 3);
    Photo("6-open-cave-tall");
    // Leaves the page for another scene first, so that the second Ouvrir shows it afresh at the
    // new size.
    GameController::AfficherVue(Scenes::Home);
    engine().runFor(2, 1.0 / 60);
    Catalogue();
    Ouvrir(768, 1024);
    ASSERT_NE(CadeauxView::Instance, nullptr);
    EXPECT_EQ(CaverneCadeaux::NBrangees, 1);
    Photo("7-open-cave-short");
}

TEST_F(CadeauxScreenshot, ASpendAndAnUnlock) {
    ASSERT_TRUE(started);
    Catalogue();
    Ouvrir(720, 1560);
    auto* v = CadeauxView::Instance;
    ASSERT_NE(v, nullptr);
    // A reference into the model: the changes below act on the very gifts the open page was given,
    // as a reply to the spend would.
    auto& cat = *ModelCaverne::cadeauxCaverne;
    // Gift 1 goes from 120 to its full price of 250 and opens, while gift 4 goes from 30 to 45,
    // short of 49.99, and stays locked. The animation thus has one gauge that fills and one that
    // only rises.
    cat[0]->unlock = 250;
    cat[0]->etat = std::string(E::ETAT_OUVERT);
    cat[3]->unlock = 45;
    // The buttons are held before the animation starts, so a second spend cannot begin in the
    // middle of it.
    v->DisableBoutons();
    v->LancerAnimeDepense({});
    engine().runFor(1.0, 1.0 / 60);
    // The gauges flash as the piggy bank pours in.
    photoInPassing("cave", "8-spend-at-1s");
    // Adds 2.35 s to the first second, which places the picture when the banner of the opened gift
    // is up.
    engine().runFor(1.75 + 0.6, 1.0 / 60);
    Photo("9-unlock-banner");
}

// The title's chase one step on from the open cave's first picture: the next
// group of lights is lit.
TEST_F(CadeauxScreenshot, TheTitleLightsOneStepOn) {
    ASSERT_TRUE(started);
    Catalogue();
    Ouvrir(768, 1024);
    ASSERT_NE(CadeauxView::Instance, nullptr);
    // Same size and same 1.2 s of settling as the short page's picture, plus 0.15 s, enough for
    // the lights to move one group on.
    engine().runFor(0.15, 1.0 / 60);
    Photo("10-title-lights-next-step");
}

}  // namespace
