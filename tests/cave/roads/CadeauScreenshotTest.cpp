/*
 * Opens the gift scene at 768 by 1024, steps the engine by sixtieths of a second and photographs
 * each state. The constructor fills the static ModelCaverne before the shell opens, and each test
 * changes that model or calls CadeauController to move the screen on. Where a change must be
 * visible, two pictures are compared byte by byte, so those checks ask only that the states
 * differ.
 */
#include <gtest/gtest.h>

#include <cstring>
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
#include "cave/CadeauController.h"
#include "cave/CadeauMap.h"
#include "cave/CadeauView.h"
#include "cave/ModelCaverne.h"
#include "home/ModelProfil.h"
#include "net/ModelPrincipal.h"
#include "platform/Clock.h"
#include "platform/ImageCodec.h"
#include "platform/SavedPreferences.h"
#include "support/ScreenshotFixture.h"
#include "ui/BoutonColors.h"

namespace {

using E = ModelCadeauCaverne;

// The gift screen drawn offscreen: its selection, tickets, PP and won modes,
// a regrouping in flight and the refused spend's dialog.
class CadeauScreenshot : public testing_support::ScreenshotFixture {
protected:
    // The gift's position matches cadeau_actu, which is how getCadeauActu finds it. The model is
    // filled even when the player did not start: a constructor cannot stop a test, so each one
    // asserts started itself.
    CadeauScreenshot() {
        CadeauController::Reset();
        ModelCaverne::Reset();
        CadeauView::MaxHauteur = 6;
        ModelProfil::typeEligible = 1;
        auto c = std::make_shared<E>();
        c->type = 1;
        c->position = 4;
        c->etat = std::string(E::ETAT_OUVERT);
        c->name = TexteMultiLangue(std::string_view("Headphones"));
        c->info = TexteMultiLangue(std::string_view("Wireless headphones with their case"));
        ModelCaverne::cadeauxCaverne = ModelCaverne::Catalogue{c};
        ModelCaverne::cadeau_actu = 4;
        ModelCaverne::prize_points = 1500;
        ModelCaverne::bouton_pp_type = "buy";
        ModelCaverne::bouton_pp_montant = 80;
        ModelCaverne::bouton_pp_couleur = "vert";
        Plateau("52");
        if (!started) return;
        openShell({}, false);
    }
    // The model is static and outlives the fixture, so it is emptied here for the next test.
    ~CadeauScreenshot() override {
        CadeauController::Reset();
        ModelCaverne::Reset();
        ModelProfil::typeEligible = 0;
    }
    // One digit per row from the bottom row up, giving the pieces in that row: "52" on 5 columns
    // is a full row 0 with two pieces above it.
    static void Plateau(const std::string& map) {
        ModelCaverne::pp_largeur = 5;
        ModelCaverne::pp_hauteur = 4;
        ModelCaverne::pp_map = CadeauMap(map, 4);
    }
    // The size is set first and given 2 s to reach the interface. After the scene change, a
    // further 1.2 s leaves the screen settled for its picture.
    CadeauView* Ouvrir() {
        player->backend().resize(768, 1024);
        run(2);
        GameController::AfficherVue(Scenes::Cadeau);
        EXPECT_TRUE(engine().runUntil([] { return GameController::CanChangeView(); }, 5, 1.0 / 60));
        engine().runFor(1.2, 1.0 / 60);
        return CadeauView::Instance;
    }
    platform::PixelImage Photo(const std::string& nom) {
        platform::PixelImage px = ScreenshotFixture::photo("cave", nom);
        return px;
    }
    // Pictures of unequal size count as different, which also keeps memcmp inside both buffers.
    // The length is four bytes a pixel, widened before multiplying.
    static bool Differentes(const platform::PixelImage& a, const platform::PixelImage& b) {
        if (a.width() != b.width() || a.height() != b.height()) return true;
        return std::memcmp(a.data(), b.data(), static_cast<std::size_t>(a.width()) * a.height() * 4) != 0;
    }
};

TEST_F(CadeauScreenshot, SelectionTicketsAndTheBoard) {
    ASSERT_TRUE(started);
    CadeauView* v = Ouvrir();
    ASSERT_NE(v, nullptr);
    const auto selection = Photo("gift-1-selection");
    CadeauController::AfficheTickets();
    engine().runFor(1, 1.0 / 60);
    const auto tickets = Photo("gift-2-tickets");
    EXPECT_TRUE(Differentes(selection, tickets));
    v->DesactiveModeTickets();
    CadeauController::AffichePP();
    engine().runFor(1.5, 1.0 / 60);
    const auto plateau = Photo("gift-3-pp-board-52");
    EXPECT_TRUE(Differentes(selection, plateau));

    // The reply that regroups row 0: 0.3 s on, the white piece flies up.
    Plateau("03");
    // The view is called directly with an empty callback, so no request is needed. The map went
    // from "52" to "03": row 0 is emptied and row 1 gains its third piece.
    v->UpdatePlateauPP({});
    engine().runFor(0.3, 1.0 / 60);
    const auto regroupe = Photo("gift-4-regroup-0.3s");
    EXPECT_TRUE(Differentes(plateau, regroupe));
    EXPECT_NE(v->ParentPieces->findChild("FXPieceBlanche"), nullptr);
    engine().runFor(1, 1.0 / 60);
    Photo("gift-5-regrouped");
}

TEST_F(CadeauScreenshot, TheWonGiftInBothBlinkPhases) {
    ASSERT_TRUE(started);
    // Set before Ouvrir, because the screen picks its mode from the gift's state as it opens.
    ModelCaverne::getCadeauActu()->etat = std::string(E::ETAT_ATTENTE_DOCUMENTS);
    CadeauView* v = Ouvrir();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->mode(), CadeauView::Mode::Gagne);
    // The phase at this moment is read, not assumed, and the two file names are swapped to suit,
    // so each name keeps the same face.
    const bool premier = v->bandeauBlanc();
    const auto a = Photo(premier ? "gift-6-won-white" : "gift-6-won-plain");
    engine().runFor(0.2, 1.0 / 60);
    ASSERT_NE(v->bandeauBlanc(), premier);
    const auto b = Photo(premier ? "gift-6-won-plain" : "gift-6-won-white");
    EXPECT_TRUE(Differentes(a, b)) << "the banner's two faces differ";
}

TEST_F(CadeauScreenshot, TheRefusedSpendsDialog) {
    ASSERT_TRUE(started);
    CadeauView* v = Ouvrir();
    ASSERT_NE(v, nullptr);
    CadeauController::AffichePP();
    engine().runFor(1.5, 1.0 / 60);
    // Grey is what turns the click into a refusal: the dialog opens and no spend starts.
    ModelCaverne::bouton_pp_couleur = "gris";
    CadeauController::ClicPP();
    engine().runFor(1, 1.0 / 60);
    Photo("gift-7-dialog-187");
}

}  // namespace
