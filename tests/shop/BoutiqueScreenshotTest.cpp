// The shop panel and the not-enough-gems pop-up drawn offscreen over the home
// screen, as a player meets them.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/GameController.h"
#include "app/LocaleParser.h"
#include "app/PopUpsManager.h"
#include "app/SFXManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellServices.h"
#include "app/ShellTemplates.h"
#include "app/TextesHorsLigne.h"
#include "app/ViewManager.h"
#include "home/ModelPopups.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "platform/Clock.h"
#include "platform/ImageCodec.h"
#include "platform/SavedPreferences.h"
#include "shop/BoutiqueView.h"
#include "shop/ComportementBoutique.h"
#include "shop/ModelPaiements.h"
#include "shop/OffreFric.h"
#include "shop/PopUp_PasAssezDeGems.h"
#include "support/OffscreenPlayerFixture.h"
#include "ui/BoutonColors.h"

namespace {

// The server's texts of the shop, as its text file gives them.
const char* kTextesServeur =
    "\n<|>texte\n2204=Gem shop\n<|>texte\n1625=Trade your crowns for gems!\n<|>texte\n1601=Promotion\n"
    "<|>texte\n1439=Not enough gems\n<|>texte\n1831=You do not have enough gems for this.\n"
    "<|>texte\n1440=Get gems\n";

// The shop, the view system and the pop-ups all keep their state in statics, so the constructor
// clears it before building the scene and the destructor clears it again for the tests that
// follow. When the base fixture could not start, the constructor leaves early and vue stays null,
// which is why both tests assert on started first.
class BoutiqueScreenshot : public testing_support::OffscreenPlayerFixture {
protected:
    BoutiqueScreenshot() {
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        SFXManager::ResetForTesting();
        BoutonColors::ResetForTesting();
        ShellServices::Reset();
        ComportementBoutique::ResetForTesting();
        ModelPaiements::Reset();
        ModelPopups::Reset();
        // The global holds the address of a member of this fixture, so the destructor puts null
        // back before prefs is destroyed.
        platform::setSavedPreferences(&prefs);
        // Set by hand so that what is drawn does not depend on the day of the run; the destructor
        // gives the clock back to the system.
        platform::Clock::setSeconds(1'800'000'000);
        ModelPrincipal::_deltaTime = 0;
        ModelJoueur::Langue = "en";
        ModelJoueur::PtsFidelite = 1250;
        if (!started) return;
        ShellTemplates::Register(engine());
        PopUp_PasAssezDeGems::Register();
        ComportementBoutique::InstallHooks();
        ShellTemplates::BuildLoadingScene(engine());
        // The offline English texts and the shop's own are joined and parsed as one file, and the
        // locale is in place before _txtLoaded says so.
        LocaleParser::SetLocale(LocaleParser::Parse(std::string(TextesHorsLigne::Fichier("en")) + kTextesServeur), "");
        GameController::_txtLoaded = true;
        engine().runFor(2, 1.0 / 60);
        GameController::InitCanceled = false;
        GameController::AfficherVue(Scenes::Home);
        // The wait is bounded: a change of view that never ends fails here instead of hanging the
        // run.
        EXPECT_TRUE(engine().runUntil([] { return GameController::CanChangeView(); }, 5, 1.0 / 60));
        engine().runFor(2, 1.0 / 60);
        vue = BoutiqueView::Instancier(engine());
    }
    ~BoutiqueScreenshot() override {
        ComportementBoutique::ResetForTesting();
        ModelPaiements::Reset();
        ModelPopups::Reset();
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        BoutonColors::ResetForTesting();
        ShellServices::Reset();
        LocaleParser::SetLocale({}, "");
        ModelJoueur::PtsFidelite = 0;
        platform::setSavedPreferences(nullptr);
        platform::Clock::useSystem();
    }
    // Replaces the catalogue with the first n packs of the table and always the same three loyalty
    // offers. The table has six entries and the loop reads it by index, so n must stay between 0
    // and 6.
    static void catalogue(int n) {
        ModelPaiements::paiements.clear();
        const int gems[] = {100, 250, 550, 1200, 2600, 6000};
        for (int i = 0; i < n; ++i) {
            auto p = std::make_shared<ModelPaiement>();
            p->gem_payant = gems[i];
            p->gem_offert_normal = i * 10;
            p->gem_offert_promo = i * 40;
            // Only the fifth pack is on promotion, with bonuses of 40 normally and 160 in
            // promotion. A catalogue of four stops at index 3 and therefore has none.
            p->is_promo = i == 4;
            p->prix = std::to_string(i * 2 + 1) + ".99 €";
            ModelPaiements::paiements.push_back(p);
        }
        ModelPaiements::offres_fidelite.clear();
        for (int i = 0; i < 3; ++i) {
            ModelOffreFidelite o;
            // The offers cost 500, 1000 and 1500 points and give 10, 40 and 90 gems, so each tile
            // shows different figures.
            o.points = 500 * (i + 1);
            o.gems = 10 * (i + 1) * (i + 1);
            ModelPaiements::offres_fidelite.push_back(o);
        }
    }
    // Runs the given action, lets the engine advance so that the change is on screen, then draws
    // one frame and writes it under screenshots/shop in the working directory. A failed write is
    // reported with the codec's message but does not stop the test, and the image is returned
    // either way.
    platform::PixelImage photo(const std::string& nom, const std::function<void()>& puis) {
        puis();
        engine().runFor(1.0, 1.0 / 60);
        platform::PixelImage px = drawFrame();
        const auto dossier = std::filesystem::absolute("screenshots/shop");
        std::filesystem::create_directories(dossier);
        std::string erreur;
        EXPECT_TRUE(platform::writePng(px, (dossier / (nom + ".png")).string(), &erreur)) << erreur;
        return px;
    }
    BoutiqueView* vue = nullptr;
    platform::MemoryPreferences prefs;
};

}  // namespace

TEST_F(BoutiqueScreenshot, ThePanelWithSixPacksAPromotionAndThreeLoyaltyTiles) {
    ASSERT_TRUE(started);
    ASSERT_NE(vue, nullptr);
    photo("1-boutique-six-packs", [] {
        catalogue(6);
        BoutiqueView::UpdateBoutique();
        BoutiqueView::Show();
    });
    EXPECT_TRUE(BoutiqueView::IsShow());
    // The panel is hidden and given time to go before the second picture, so that one also starts
    // from a closed panel.
    BoutiqueView::Hide();
    engine().runFor(1.0, 1.0 / 60);
    photo("2-boutique-quatre-packs", [] {
        catalogue(4);
        BoutiqueView::UpdateBoutique();
        BoutiqueView::Show();
    });
    // Index 4 is the fifth tile, which the six-pack catalogue had just filled: going down to four
    // packs has to switch it off again.
    EXPECT_FALSE(vue->offres_fric[4]->gameObject().activeSelf());
}

TEST_F(BoutiqueScreenshot, TheNotEnoughGemsPopUp) {
    ASSERT_TRUE(started);
    photo("3-pas-assez-de-gemmes", [] { ViewManager::ShowPasAssezGems({}, false); });
    // With no pop-up up there is no data to read, so Vide stands in and the comparison fails with
    // a plain value instead of following a null pointer.
    EXPECT_EQ(PopUpsManager::ActualPopUp_Data ? PopUpsManager::ActualPopUp_Data->ID : KindOfPopup::Vide,
              KindOfPopup::PasAssezDeGems);
}
