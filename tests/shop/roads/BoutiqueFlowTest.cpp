// The shop's entry and panel on the shell's boot objects: the hooks the shell
// calls, the panel's tiles and its show and hide, the end step that runs a
// caller's callback once, and the not-enough-gems road into the shop.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/LocaleParser.h"
#include "app/roads/NavigationFixture.h"
#include "app/ResetSteps.h"
#include "boot/HookCensus.h"
#include "home/ModelPopups.h"
#include "net/ModelJoueur.h"
#include "platform/DeviceServices.h"
#include "platform/FakeStore.h"
#include "platform/GameObject.h"
#include "platform/ui/Input.h"
#include "shop/Boutique.h"
#include "shop/BoutiqueLayout.h"
#include "shop/BoutiqueView.h"
#include "shop/ComportementBoutique.h"
#include "shop/DataPopUp_PasAssezDeGems.h"
#include "shop/DataPopUp_WelcomeAndFreeOffer.h"
#include "shop/ModelPaiements.h"
#include "shop/OffreFidelite.h"
#include "shop/OffreFric.h"
#include "shop/PasAssezDeGems.h"
#include "shop/PopUp_PasAssezDeGems.h"
#include "shop/ShopOnTheShell.h"

namespace {

// One row of the table test: the two inputs of DecalageColonne and the offset expected from them.
struct Colonne {
    float largeur;
    bool notched;
    float decalage;
};

TEST(BoutiqueLayoutTable, SideColumnsFollowTheWidthWithinTheirBounds) {
    // Without a notch, 600 gives 200, between the values reached at 480 (170) and at 900 (260).
    // With one, both widths give 160.
    for (const Colonne& c : {Colonne{900, false, 260}, Colonne{480, false, 170}, Colonne{600, false, 200},
                             Colonne{900, true, 160}, Colonne{480, true, 160}})
        EXPECT_FLOAT_EQ(BoutiqueLayout::DecalageColonne(c.largeur, c.notched), c.decalage) << c.largeur;
    // At both widths the header is 100 narrower than what it is given.
    EXPECT_FLOAT_EQ(BoutiqueLayout::LargeurEntete(650), 550);
    EXPECT_FLOAT_EQ(BoutiqueLayout::LargeurEntete(600), 500);
}

// The first figure adds the paid gems and the normal bonus: 100 + 10 = 110. The promotional bonus
// counts only when is_promo is set, and then only its surplus over the normal one is shown, on a
// second line: 40 - 10 = 30.
TEST(OffreFricTexte, ThePromotionsBonusFollowsOnlyAPromotionalPack) {
    ModelPaiement p;
    p.gem_payant = 100;
    p.gem_offert_normal = 10;
    p.gem_offert_promo = 40;
    EXPECT_EQ(OffreFric::TexteGems(p), "110<sprite=5>");
    p.is_promo = true;
    EXPECT_EQ(OffreFric::TexteGems(p),
              "110<sprite=5><br><material=\"BubCyrilic_Boutique_txtGemPromo\">+30<sprite=5>");
}

// Both pack arguments are empty here, and the data must still be built, with blank prices instead
// of a failure.
TEST(WelcomeOffer, MissingPacksLeaveThePricesEmpty) {
    ModelPaiements::Reset();
    ModelPopupCommercial offre;
    offre.type = "welcome_offer";
    offre.reste = 2;
    auto d = DataPopUp_WelcomeAndFreeOffer::FromWelcomeOffer(offre, {}, {});
    EXPECT_EQ(d->prix_barre, "");
    EXPECT_EQ(d->prix_promo, "");
    EXPECT_FALSE(d->showClose);
    EXPECT_EQ(d->ID, KindOfPopup::WelcomeAndFreeOffers);
}

// The text is chosen by the count, 1984 from two upwards and 1985 below, and {nb} is then
// replaced. Zero therefore reads as a singular: "Only 0 pack left!".
TEST(WelcomeOffer, ThePacksLeftTextTakesTheSingularBelowTwo) {
    LocaleParser::SetLocale(LocaleParser::Parse("<|>texte\n1984=Only {nb} packs left!\n<|>texte\n1985=Only {nb} pack left!\n"),
                            "");
    struct Cas {
        int reste;
        const char* texte;
    };
    for (const Cas& c : {Cas{1, "Only 1 pack left!"}, Cas{2, "Only 2 packs left!"}, Cas{0, "Only 0 pack left!"}})
        EXPECT_EQ(DataPopUp_WelcomeAndFreeOffer::TexteReste(c.reste), c.texte) << c.reste;
    // The locale is global, so these two texts are taken out again before other tests run.
    LocaleParser::SetLocale({}, "");
}

// The tests open the shop or the pop-up with compteur() as the caller's callback, then move things
// on by hand: repondre() delivers a server reply, run() lets time pass and taper() plays the
// player. The counter fins then tells how many times the caller was resumed, which must never be
// more than once for one opening.
class BoutiqueFlowTest : public NavigationFixture {
protected:
    BoutiqueFlowTest() {
        PopUp_PasAssezDeGems::Register();
        // Over the home screen, as in the game: the loading screen has gone.
        montrer(Scenes::Home);
    }
    // Replaces the catalogue with n packs priced from "1,99 €" upwards. Unlike the panel's tiles,
    // n has no upper limit, which lets a test give more packs than can be shown.
    void packs(int n) {
        ModelPaiements::paiements.clear();
        for (int i = 0; i < n; ++i) {
            auto p = std::make_shared<ModelPaiement>();
            p->gem_payant = 10 * (i + 1);
            p->prix = std::to_string(i + 1) + ",99 €";
            ModelPaiements::paiements.push_back(p);
        }
    }
    // The callback keeps a pointer to this fixture, so it must not be run after the test has
    // ended.
    platform::Callback compteur() {
        return platform::Callback::lambda([this] { ++fins; });
    }
    // A player's tap on the object's place on screen.
    void taper(const platform::GameObject* o) {
        // A fatal assertion leaves only this helper: on null the failure is recorded, no tap is
        // sent and the calling test goes on.
        ASSERT_NE(o, nullptr);
        // The tap is aimed at a point of the screen, not handed to the object, and the frame after
        // it lets the input be processed.
        platform::ui::Input::tap(platform::ui::Input::screenPointOf(*o));
        frames(1);
    }
    // The store made ready as an opening does: the catalogue's reply, then
    // the store's initialisation on the frame loop.
    void magasinPret() {
        repondre();
        run(0.6);
    }
    void taperFermerBoutique() { taper(vue->bb_boutonClose.get()); }
    // Members are initialised before the constructor's body, so the hooks and the panel exist by
    // the time the home screen is shown. This one must also stay declared above vue, which is read
    // from it.
    ShopOnTheShell boutique{engine()};
    BoutiqueView* vue = boutique.vue;
    int fins = 0;
};

TEST_F(BoutiqueFlowTest, TheShopsHooksAreInstalledAndItsResetStepsRegistered) {
    // Hooks are picked by a part of their name, so a later shop hook that follows the same naming
    // is checked here too.
    for (const auto& h : ShellServices::Hooks())
        if (h.name.find("Boutique") != std::string::npos || h.name.find("PasAssezGems") != std::string::npos) {
            EXPECT_FALSE(h.atDefault) << h.name;
        }
    for (auto s : {ResetSteps::Step::PasAssezDeGems_ResetAll, ResetSteps::Step::ComportementBoutique_ResetAll,
                   ResetSteps::Step::BoutiqueView_Hide})
        EXPECT_TRUE(ResetSteps::Has(s)) << ResetSteps::Name(s);
    for (const auto& a : HookCensus::NonConstruits()) EXPECT_EQ(a.hook.find("Boutique"), std::string::npos) << a.hook;
}

TEST_F(BoutiqueFlowTest, FourPacksShowFourTilesAndThreeOffersThreeLoyaltyTiles) {
    packs(4);
    ModelPaiements::offres_fidelite = {ModelOffreFidelite{}, ModelOffreFidelite{}, ModelOffreFidelite{}};
    BoutiqueView::UpdateBoutique();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(vue->offres_fric[static_cast<std::size_t>(i)]->gameObject().activeSelf(), i < 4) << i;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(vue->offres_fidelite[static_cast<std::size_t>(i)]->gameObject().activeSelf());
    // Two packs more than there are tiles: all six are shown and the surplus must not be indexed
    // past the last one.
    packs(8);
    BoutiqueView::UpdateBoutique();
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(vue->offres_fric[static_cast<std::size_t>(i)]->gameObject().activeSelf());
}

TEST_F(BoutiqueFlowTest, ClosingThePanelRunsTheCallerOnceAndAHiddenPanelFindsNone) {
    ComportementBoutique::AfficherBoutique(compteur(), true);
    magasinPret();
    EXPECT_TRUE(BoutiqueView::IsShow());
    EXPECT_EQ(fins, 0);
    taperFermerBoutique();
    EXPECT_FALSE(BoutiqueView::IsShow());
    EXPECT_EQ(fins, 0) << "the end step waits for the hide";
    run(0.6);
    EXPECT_EQ(fins, 1);
    // A tap where the close button was must not run the callback again: it was used up by the
    // first close, so the count stays at 1.
    taperFermerBoutique();
    run(0.6);
    EXPECT_EQ(fins, 1);
}

TEST_F(BoutiqueFlowTest, ANonDirectOpeningRefreshesThePromotionsFirst) {
    ComportementBoutique::AfficherBoutique(compteur(), false);
    EXPECT_EQ(nb(ActionsServeur::UPDATE_INFOS_PACKS_PAYMENTS), 1u);
    // No reply has been given yet, so the overlay is still up while the refresh is awaited.
    EXPECT_TRUE(ScreenLoader::OverlayShown());
    ComportementBoutique::AfficherBoutique(compteur(), true);
    EXPECT_EQ(nb(ActionsServeur::UPDATE_INFOS_PACKS_PAYMENTS), 1u) << "direct skips the refresh";
}

TEST_F(BoutiqueFlowTest, NotEnoughGemsClosedWithoutRechargingResumesTheCallerOnce) {
    ViewManager::ShowPasAssezGems(compteur(), false);
    run(1);
    auto d = std::dynamic_pointer_cast<DataPopUp_PasAssezDeGems>(PopUpsManager::ActualPopUp_Data);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->showClose);
    auto* p = dynamic_cast<PopUp_PasAssezDeGems*>(PopUpsManager::ActifPopUpPortrait.get());
    ASSERT_TRUE(p);
    taper(p->boutonClose.get());
    run(1);
    EXPECT_EQ(fins, 1);
    EXPECT_EQ(PopUpsManager::ActualPopUp_Data, nullptr);
    // No refresh was asked for, which shows that the caller was resumed without passing through
    // the shop.
    EXPECT_EQ(nb(ActionsServeur::UPDATE_INFOS_PACKS_PAYMENTS), 0u);
}

TEST_F(BoutiqueFlowTest, NotEnoughGemsToTheShopResumesTheCallerOnceTheShopHasClosed) {
    ViewManager::ShowPasAssezGems(compteur(), true);
    run(1);
    auto* p = dynamic_cast<PopUp_PasAssezDeGems*>(PopUpsManager::ActifPopUpPortrait.get());
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->M3);
    taper(p->MyButtonGems.get());
    // A second tap straight after the first must not open the shop twice; the single refresh
    // request checked below proves it.
    taper(p->MyButtonGems.get());
    run(1);
    EXPECT_EQ(PopUpsManager::ActualPopUp_Data, nullptr);
    // The pop-up has gone but the caller is not resumed yet: its callback now waits for the shop
    // to close.
    EXPECT_EQ(fins, 0) << "the shop is under way";
    EXPECT_EQ(nb(ActionsServeur::UPDATE_INFOS_PACKS_PAYMENTS), 1u) << "one opening";
    repondre();  // the promotions' refresh
    // This opening is not direct, so it takes two replies: the refresh's just above, then the
    // catalogue's here.
    magasinPret();
    EXPECT_TRUE(BoutiqueView::IsShow());
    taperFermerBoutique();
    run(0.6);
    // The second close finds the shop already shut and must leave the count at 1.
    taperFermerBoutique();
    run(0.6);
    EXPECT_EQ(fins, 1);
}

TEST_F(BoutiqueFlowTest, WithAnOfferPendingTheNotEnoughGemsPopUpHasNoCloseButton) {
    ModelPopupCommercial o;
    o.type = "welcome_offer";
    o.reste = 1;
    ModelPopups::PopupCommercial = o;
    ModelPopups::hasWelcomeOffer = true;
    ModelPopups::welcome_reste = 1;
    ViewManager::ShowPasAssezGems(compteur(), false);
    run(1);
    auto d = std::dynamic_pointer_cast<DataPopUp_PasAssezDeGems>(PopUpsManager::ActualPopUp_Data);
    ASSERT_TRUE(d);
    // The same call without an offer pending gives a close button. Here both the button and its
    // action are absent, so nothing can run the caller through a close.
    EXPECT_FALSE(d->showClose);
    EXPECT_FALSE(d->onClose);
}

TEST_F(BoutiqueFlowTest, AGameResetHidesThePanelAndForgetsBothCallbacks) {
    ComportementBoutique::AfficherBoutique(compteur(), true);
    magasinPret();
    EXPECT_TRUE(BoutiqueView::IsShow());
    // Two callbacks are now pending at once, one held for the shop's closing and one for the
    // pop-up's end.
    PasAssezDeGems::ShowPasAssezGems(compteur(), false);
    run(0.6);
    ResetSteps::Run(ResetSteps::Step::PasAssezDeGems_ResetAll, ResetSteps::Step::BoutiqueView_Hide);
    run(0.6);
    EXPECT_FALSE(BoutiqueView::IsShow());
    EXPECT_FALSE(ComportementBoutique::HasOnBoutiqueClosed());
    EXPECT_FALSE(PasAssezDeGems::HasOnComplete());
    // The callbacks are dropped, not run: the panel has had time to hide, and a normal close would
    // have raised the count by now.
    EXPECT_EQ(fins, 0);
}

}  // namespace

namespace {

// A reset during a purchase drops its answer: the panel opened again takes a
// tap on an offer as a new purchase.
TEST_F(BoutiqueFlowTest, AResetDuringAPurchaseLeavesTheTilesTakingTaps) {
    ModelPaiements::offres_fidelite = {ModelOffreFidelite{}, ModelOffreFidelite{}, ModelOffreFidelite{}};
    ComportementBoutique::AfficherBoutique(compteur(), true);
    magasinPret();
    taper(&vue->offres_fidelite[0]->gameObject());
    EXPECT_EQ(nb(ActionsServeur::ACHAT_FIDELITE), 1u);
    // The first purchase has had no reply yet, so a tap on another tile must send nothing.
    taper(&vue->offres_fidelite[1]->gameObject());
    EXPECT_EQ(nb(ActionsServeur::ACHAT_FIDELITE), 1u) << "one purchase at a time";
    ResetSteps::Run(ResetSteps::Step::PasAssezDeGems_ResetAll, ResetSteps::Step::BoutiqueView_Hide);
    run(0.6);
    ComportementBoutique::AfficherBoutique(compteur(), true);
    magasinPret();
    // If the reset had left the first purchase marked as under way, this tap would be refused like
    // the earlier one and the count would stay at 1.
    taper(&vue->offres_fidelite[1]->gameObject());
    EXPECT_EQ(nb(ActionsServeur::ACHAT_FIDELITE), 2u);
}

}  // namespace
