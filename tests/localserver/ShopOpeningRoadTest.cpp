// The shop's opening through the real exchange, against the local server and
// the stand-in store: direct, through the welcome pack, through the promotion
// (its picture fetched from the server), the players' own offer flags, and a
// promotion picture that never comes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameController.h"
#include "app/PopUpsManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellServices.h"
#include "app/ShellTemplates.h"
#include "app/ViewManager.h"
#include "boot/AppBoot.h"
#include "home/ModelPopups.h"
#include "net/ModelJoueur.h"
#include "net/ParamServeur.h"
#include "net/PHP_UpdateOffresPromo.h"
#include "net/Settings.h"
#include "platform/DeviceServices.h"
#include "platform/FakeStore.h"
#include "platform/ui/Image.h"
#include "shop/Boutique.h"
#include "shop/BoutiqueView.h"
#include "shop/ComportementBoutique.h"
#include "shop/ModelPaiements.h"
#include "shop/PopUp_PromoOffer.h"
#include "shop/PopUp_WelcomeAndFreeOffer.h"
#include "support/DialogTaps.h"
#include "support/road/RoadFixture.h"

namespace localserver::testing {
namespace {

class ShopOpeningRoadTest : public RoadFixture {
protected:
    ShopOpeningRoadTest() : RoadFixture("device-shop-opening") {
        ServerOptions options;
        options.quiet = true;
        options.clock = [] { return heure; };
        options.hangLimitMs = 3000;
        options.dataDir = scratch("shop-opening-data");
        startServer(options);
        connectClient();
        Boutique::ResetForTesting();
        ComportementBoutique::ResetForTesting();
        ModelPaiements::Reset();
        ModelPopups::Reset();
        PopUpsManager::ResetForTesting();
        ScreenLoader::ResetForTesting();
        GameController::ResetForTesting();
        platform::FakeStore::Options o;
        o.key = std::string(Settings::CLE_RECUS_MAGASIN);
        store = std::make_shared<platform::FakeStore>(std::move(o));
        platform::DeviceServices::InstallStore(store);
        AppBoot::RegisterScenes(engine());
        ShellTemplates::BuildLoadingScene(engine());
        ComportementBoutique::InstallHooks();
        vue = BoutiqueView::Instancier(engine());
        frame();
        GameController::InitCanceled = false;
        GameController::PopupAutorise = true;
    }
    ~ShopOpeningRoadTest() override {
        PopUpsManager::CloseAllPopUp();
        Boutique::ResetForTesting();
        ComportementBoutique::ResetForTesting();
        ModelPaiements::Reset();
        ModelPopups::Reset();
        PopUpsManager::ResetForTesting();
        ScreenLoader::ResetForTesting();
        GameController::ResetForTesting();
        platform::DeviceServices::Reset();
        store.reset();
        ShellServices::Reset();
    }
    // UPDATE_INFOS_PACKS_PAYMENTS through the exchange.
    void offres() { ASSERT_TRUE(exchange(std::make_shared<PHP_UpdateOffresPromo>())); }
    static KindOfPopup kind() {
        return PopUpsManager::ActualPopUp_Data ? PopUpsManager::ActualPopUp_Data->ID : KindOfPopup::Vide;
    }
    template <class P>
    static P* popup() {
        return dynamic_cast<P*>(PopUpsManager::ActifPopUpPortrait.get());
    }
    platform::Callback compteur() {
        return platform::Callback::lambda([this] { ++fins; });
    }
    // The offers open over a screen already up: the loader has gone.
    void ecranAffiche() {
        ScreenLoader::HideLoader(false);
        for (int i = 0; i < 20; ++i) frame(0.02);
    }
    bool attendre(const std::function<bool()>& c, double secondes = 10) {
        return pumpUntil(c, 0.02, static_cast<int>(secondes / 0.02));
    }
    std::shared_ptr<platform::FakeStore> store;
    BoutiqueView* vue = nullptr;
    int fins = 0;
};

TEST_F(ShopOpeningRoadTest, TheWelcomeFlagFollowsThePlayersPacksLeft) {
    ASSERT_TRUE(started);
    StartUp();
    ASSERT_GT(ModelJoueur::IDJoueur, 0);
    offres();
    EXPECT_FALSE(ModelPopups::hasWelcomeOffer) << "no welcome pack for a player the fixture gives none";
    server->shop().setWelcomeLeft(ModelJoueur::IDJoueur, 2);
    offres();
    EXPECT_TRUE(ModelPopups::hasWelcomeOffer);
    EXPECT_FALSE(ModelPopups::hasFreeOffer);
    server->shop().setFreeOffer(ModelJoueur::IDJoueur, true);
    // Both flags are swapped before the next exchange, which shows that they are independent: the
    // free offer appears while the welcome offer goes.
    server->shop().setWelcomeLeft(ModelJoueur::IDJoueur, 0);
    offres();
    EXPECT_FALSE(ModelPopups::hasWelcomeOffer);
    EXPECT_TRUE(ModelPopups::hasFreeOffer);
    EXPECT_NE(JournalServeur().find("UPDATE_INFOS_PACKS_PAYMENTS free 1 welcome 0"), std::string::npos);
}

TEST_F(ShopOpeningRoadTest, TheLoginsPromotionPictureIsTheServersAndTheLanguagesOwn) {
    ASSERT_TRUE(started);
    StartUp();
    ASSERT_TRUE(ModelPopups::PopupCommercial);
    EXPECT_EQ(ModelPopups::PopupCommercial->url, server->baseUrl() + "images/paiements/promo");
}

TEST_F(ShopOpeningRoadTest, ADirectOpeningShowsThePanelAndItsCloseRunsTheCallerOnce) {
    ASSERT_TRUE(started);
    StartUp();
    ComportementBoutique::AfficherBoutique(compteur(), true);
    ASSERT_TRUE(attendre([] { return BoutiqueView::IsShow(); }));
    EXPECT_EQ(ModelPaiements::paiements.size(), 6u);
    EXPECT_FALSE(ScreenLoader::OverlayShown());
    BoutiqueView::Hide();
    attendre([this] { return fins > 0; }, 2);
    // Another 30 frames, 0.6 seconds, run after the first resumption, so that a late second call
    // would bring fins to 2.
    for (int i = 0; i < 30; ++i) frame(0.02);
    EXPECT_EQ(fins, 1);
}

TEST_F(ShopOpeningRoadTest, ThePromotionShowsItsDownloadedPictureThenRefusedOpensTheShop) {
    ASSERT_TRUE(started);
    StartUp();
    ASSERT_TRUE(ModelPopups::HasPopupCommercial());
    ecranAffiche();
    ComportementBoutique::AfficherBoutique(compteur(), false);
    ASSERT_TRUE(attendre([] {
        auto* p = popup<PopUp_PromoOffer>();
        return p && p->PopupReady();
    }));
    auto* p = popup<PopUp_PromoOffer>();
    EXPECT_TRUE(p->imgLoadedOK);
    ASSERT_TRUE(p->image && p->image->sprite());
    EXPECT_GT(p->image->sprite()->texture()->width(), 1) << "the server's picture, not the blank one";
    EXPECT_FALSE(ScreenLoader::OverlayShown());
    ASSERT_TRUE(testing_support::tapPopUpPart<PopUp_PromoOffer>(&PopUp_PromoOffer::btn_refus, [this] { frame(0.02); }));
    ASSERT_TRUE(attendre([] { return BoutiqueView::IsShow(); }));
    EXPECT_EQ(fins, 0);
    BoutiqueView::Hide();
    attendre([this] { return fins > 0; }, 2);
    EXPECT_EQ(fins, 1);
}

TEST_F(ShopOpeningRoadTest, TheWelcomePackClosedLeadsToTheShop) {
    ASSERT_TRUE(started);
    StartUp();
    server->shop().setWelcomeLeft(ModelJoueur::IDJoueur, 2);
    ModelPopupCommercial o;
    o.type = "welcome_offer";
    o.gain_base = 200;
    o.gain_promo = 100;
    o.reste = 2;
    ModelPopups::PopupCommercial = o;
    ModelPopups::welcome_reste = 2;
    ecranAffiche();
    ComportementBoutique::AfficherBoutique(compteur(), false);
    ASSERT_TRUE(attendre([] {
        auto* p = popup<PopUp_WelcomeAndFreeOffer>();
        return p && p->PopupReady() && p->GuardPassed();
    }));
    EXPECT_TRUE(ModelPopups::hasWelcomeOffer) << "the server's flag for this player";
    ASSERT_TRUE(testing_support::tapPopUpPart<PopUp_WelcomeAndFreeOffer>(&PopUp_WelcomeAndFreeOffer::btn_refus,
                                                                          [this] { frame(0.02); }));
    ASSERT_TRUE(attendre([] { return BoutiqueView::IsShow(); }));
    EXPECT_EQ(fins, 0);
}

TEST_F(ShopOpeningRoadTest, AStalledPromotionPictureReleasesTheOverlayAndEndsTheOpening) {
    ASSERT_TRUE(started);
    StartUp();
    // Copies the login's promotion and changes only the address, so the popup differs from the
    // normal case by its picture alone.
    ModelPopupCommercial p = *ModelPopups::PopupCommercial;
    p.url = server->baseUrl() + "images/paiements/promo_lente";
    ModelPopups::PopupCommercial = p;
    ComportementBoutique::AfficherBoutique(compteur(), false);
    // Waits for the kind of popup and not for PopupReady, because the picture is still held back;
    // the overlay must be up during that time.
    ASSERT_TRUE(attendre([] { return kind() == KindOfPopup::PromoOffers; }));
    EXPECT_TRUE(ScreenLoader::OverlayShown());
    // Engine time only: the server holds the picture meanwhile.
    for (int i = 0; i < static_cast<int>((PopUp_PromoOffer::ATTENTE_IMAGE_MAX + 1) / 0.1); ++i) engine().step(0.1);
    // The steps above carry the engine one second past ATTENTE_IMAGE_MAX, a margin that also
    // covers the step the integer cast may drop. These ten frames then leave half a second for the
    // popup to close.
    for (int i = 0; i < 10; ++i) frame(0.05);
    EXPECT_FALSE(ScreenLoader::OverlayShown());
    EXPECT_NE(kind(), KindOfPopup::PromoOffers);
    EXPECT_EQ(fins, 1) << "the opening ends, its caller resumes once";
    EXPECT_FALSE(BoutiqueView::IsShow());
}

}  // namespace
}  // namespace localserver::testing
