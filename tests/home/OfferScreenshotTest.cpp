// The offer pop-ups drawn offscreen over the home screen: the promotion with a
// minute and more left and under a minute, the welcome pack with its struck
// price, the video offer.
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
#include "app/DataPopUp_Video.h"
#include "app/TextesHorsLigne.h"
#include "app/ViewManager.h"
#include "home/DataPopUp_WelcomeAndFreeOffer.h"
#include "home/ModelPopups.h"
#include "home/PopUp_PromoOffer.h"
#include "match3/model/ModelPartieMatch3.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "foundation/Texte.h"
#include "platform/Clock.h"
#include "platform/ImageCodec.h"
#include "platform/SavedPreferences.h"
#include "shop/ModelPaiements.h"
#include "support/OffscreenPlayerFixture.h"
#include "ui/BoutonColors.h"

namespace {

// The instant all offer times are counted from. With a minute added it still fits the 32-bit from
// and to fields, whose limit is 2,147,483,647.
constexpr std::int64_t kMaintenant = 1'800'000'000;

// The countdown's unit words, from the text table as the running game reads them.
std::string unite(int id) { return ModelTexte::GetTexte(id).value_or(std::string()); }

// The server's texts of the welcome pack, as its text file gives them.
const char* kTextesServeur =
    "\n<|>texte\n1593=Welcome pack\n<|>texte\n1595={nb} gems\n<|>texte\n1596={nb} bonus gems\n"
    "<|>texte\n2207=Buy\n<|>texte\n1984=Only {nb} packs left!\n<|>texte\n1985=Only {nb} pack left!\n";

// Opens the home screen once per test and photographs an offer over it. The pictures are meant to
// be looked at: the checks cover that the file was written and which pop-up is up, not the layout.
class OfferScreenshot : public testing_support::OffscreenPlayerFixture {
protected:
    OfferScreenshot() {
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        SFXManager::ResetForTesting();
        BoutonColors::ResetForTesting();
        ShellServices::Reset();
        ModelPaiements::Reset();
        ModelPopups::Reset();
        // Preferences live in memory for the test, so nothing is read from or written to the real
        // saved ones. The destructor withdraws the pointer before the member goes.
        platform::setSavedPreferences(&prefs);
        platform::Clock::setSeconds(kMaintenant);
        ModelPrincipal::_deltaTime = 0;
        ModelJoueur::Langue = "en";
        if (!started) return;
        ShellTemplates::Register(engine());
        ShellTemplates::BuildLoadingScene(engine());
        // The server's texts are appended to the offline ones and parsed as a single file. Their
        // leading newline keeps the first marker from joining the last offline line.
        LocaleParser::SetLocale(LocaleParser::Parse(std::string(TextesHorsLigne::Fichier("en")) + kTextesServeur), "");
        GameController::_txtLoaded = true;
        Texte::SetTextLookup(&unite);
        engine().runFor(2, 1.0 / 60);
        GameController::InitCanceled = false;
        GameController::AfficherVue(Scenes::Home);
        // Waits up to 5 seconds for the home view to be in place, since a pop-up opened during the
        // change of view would not be photographed over a settled screen.
        EXPECT_TRUE(engine().runUntil([] { return GameController::CanChangeView(); }, 5, 1.0 / 60));
        engine().runFor(2, 1.0 / 60);
    }
    // Open pop-ups are closed first, while the models and texts they were built from are still
    // set.
    ~OfferScreenshot() override {
        PopUpsManager::CloseAllPopUp();
        ModelPaiements::Reset();
        ModelPopups::Reset();
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        BoutonColors::ResetForTesting();
        ShellServices::Reset();
        LocaleParser::SetLocale({}, "");
        Texte::SetTextLookup(nullptr);
        platform::setSavedPreferences(nullptr);
        platform::Clock::useSystem();
    }
    void photo(const std::string& nom) {
        // One second lets the pop-up finish appearing before the frame is taken.
        engine().runFor(1.0, 1.0 / 60);
        platform::PixelImage px = drawFrame();
        const auto dossier = std::filesystem::absolute("screenshots/offers");
        std::filesystem::create_directories(dossier);
        std::string erreur;
        EXPECT_TRUE(platform::writePng(px, (dossier / (nom + ".png")).string(), &erreur)) << erreur;
    }
    // A picture of the offer: a gradient the player can tell from a blank.
    static TexturePtr affiche() {
        constexpr int w = 200, h = 160;
        // Four bytes per pixel: 200 by 160 gives 128,000 bytes.
        std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 4));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Rows follow one another, so pixel x = 3, y = 2 starts at byte (2 * 200 + 3) * 4
                // = 1612.
                auto* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
                // The ranges stay within a byte: red goes from 120 to 219, green from 30 to 109,
                // blue from 200 down to 121.
                p[0] = static_cast<std::uint8_t>(120 + x / 2);
                p[1] = static_cast<std::uint8_t>(30 + y / 2);
                p[2] = static_cast<std::uint8_t>(200 - y / 2);
                p[3] = 255;
            }
        return platform::ui::Texture::fromPixels(w, h, px, "affiche");
    }
    // Opens a promotion that began 100 seconds ago and ends in the given number of seconds. Its
    // ASSERT leaves only this helper, not the calling test.
    void promotion(std::int64_t secondes) {
        ModelPopupCommercial p;
        p.type = "promo_offer";
        p.from = static_cast<std::int32_t>(kMaintenant - 100);
        p.to = static_cast<std::int32_t>(kMaintenant + secondes);
        p.url = "http://127.0.0.1:1/promo";
        ModelPopups::PopupCommercial = p;
        ViewManager::AffichePopupPromotion({}, false);
        engine().runFor(0.2, 1.0 / 60);
        // The cast gives null both when no pop-up is active and when it is of another type.
        auto* pop = dynamic_cast<PopUp_PromoOffer*>(PopUpsManager::ActifPopUpPortrait.get());
        ASSERT_TRUE(pop);
        // The picture is handed over directly, so the frame does not depend on a download.
        pop->ImageLoadComplete(affiche());
    }
    platform::MemoryPreferences prefs;
};

TEST_F(OfferScreenshot, ThePromotionWithMoreThanAMinuteLeftThenUnderAMinute) {
    ASSERT_TRUE(started);
    // One second over the minute here and one second under it below, to show the countdown on both
    // sides of that limit.
    promotion(61);
    photo("1-promotion-61s");
    PopUpsManager::CloseAllPopUp();
    // The first promotion gets half a second to leave before the second one opens.
    engine().runFor(0.5, 1.0 / 60);
    promotion(59);
    photo("2-promotion-59s");
    auto* pop = dynamic_cast<PopUp_PromoOffer*>(PopUpsManager::ActifPopUpPortrait.get());
    ASSERT_TRUE(pop && pop->PopupReady());
}

TEST_F(OfferScreenshot, TheWelcomePackWithItsStruckPrice) {
    ASSERT_TRUE(started);
    for (int i = 0; i < 3; ++i) {
        auto p = std::make_shared<ModelPaiement>();
        // Gives prices of 1.99, 4.99 and 7.99 for the three ordinary packs.
        p->prix = std::to_string(i * 3 + 1) + ".99 €";
        ModelPaiements::paiements.push_back(p);
    }
    // The payment models are filled before the request is made from the offer, so their prices are
    // there when it is built and drawn.
    ModelPaiements::welcome_pack = std::make_shared<ModelPaiement>();
    ModelPaiements::welcome_pack->prix = "1.99 €";
    ModelPopupCommercial o;
    o.type = "welcome_offer";
    o.gain_base = 500;
    o.gain_promo = 250;
    o.reste = 2;
    PopUpsManager::InstancierPopUp(DataPopUp_WelcomeAndFreeOffer::FromWelcomeOffer(o, {}, {}));
    photo("3-pack-de-bienvenue");
    EXPECT_EQ(PopUpsManager::ActualPopUp_Data->ID, KindOfPopup::WelcomeAndFreeOffers);
}

TEST_F(OfferScreenshot, TheVideoOffer) {
    ASSERT_TRUE(started);
    // Set before the pop-up opens so that the offer has an amount to show.
    ModelPartieMatch3::GemParVideo = 2;
    PopUpsManager::InstancierPopUp(std::make_shared<DataPopUp_Video>());
    photo("4-offre-video");
    // The destructor does not restore this static value, so the test does it itself. The line is
    // reached even after a failed EXPECT, which does not leave the function.
    ModelPartieMatch3::GemParVideo = 0;
    EXPECT_EQ(PopUpsManager::ActualPopUp_Data->ID, KindOfPopup::Video);
}

}  // namespace
