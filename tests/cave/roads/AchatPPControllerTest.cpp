/*
 * Drives the PP exchange's controller with a recording view and captured requests; the tests play
 * the server's reply themselves by calling callback_empty. A click sends a purchase, its reply
 * disables the buttons and launches the gifts, and the controller stays busy until the animation
 * time has passed on the engine clock. The controller's state is static, so the fixture resets it
 * before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cave/AchatPPController.h"
#include "cave/ModelCaverne.h"
#include "net/ModelJoueur.h"
#include "net/PHP_Achat_PP.h"
#include "net/roads/ReplyFixture.h"
#include "platform/Trackable.h"

using nettest::ReplyFixture;

namespace {

// Trackable supplies the life token that Init receives with the view. Calls are kept in order, so
// tests can check their sequence as well as their content.
class VuePP : public AchatPPVue, public platform::Trackable {
public:
    std::vector<std::string> appels;
    void UpdateView() override { appels.push_back("UpdateView"); }
    void DisableBoutons() override { appels.push_back("DisableBoutons"); }
    void EnableBoutons() override { appels.push_back("EnableBoutons"); }
    void LancerKdo(int index, int count) override {
        appels.push_back("LancerKdo " + std::to_string(index) + " " + std::to_string(count));
    }
    void Recentrer() override { appels.push_back("Recentrer"); }
};

class AchatPPControllerTest : public ReplyFixture {
protected:
    AchatPPControllerTest() {
        AchatPPController::Reset();
        AchatPPController::Init(&vue, vue.lifeToken());
        // Offers 0 and 1 bought, 2 on sale for money and crowns, 3 next, 4 and 5 waiting for days.
        ModelCaverne::offresPP = std::vector<ModelOffrePP>{{0, 0, 0, 50}, {1, 100, 0, 150}, {2, 200, 30, 45},
                                                           {3, 0, 60, 600}, {4, 500, 80, 1200}, {5, 900, 120, 2500}};
        ModelCaverne::offre_achete = 2;
        ModelCaverne::offre_pp_max = 4;
        ModelCaverne::couronnes = 40;
        ModelJoueur::Tirelire = 1200;
    }
    // This body runs before vue is destroyed, so the controller is reset while its view still
    // exists.
    ~AchatPPControllerTest() override { AchatPPController::Reset(); }
    std::shared_ptr<PHP_Achat_PP> Requete(std::size_t i) const {
        // at() throws when no such request was sent; the cast gives null when the request is of
        // another type.
        return std::dynamic_pointer_cast<PHP_Achat_PP>(remis.at(i).action);
    }
    VuePP vue;
};

TEST_F(AchatPPControllerTest, APurchaseFliesAtMostThirtyGiftsAndGivesTheControlsBackAfterwards) {
    AchatPPController::ItemClicked(2);
    AchatPPController::ItemClicked(2);
    ASSERT_EQ(remis.size(), 1u) << "a double click sends one request";
    EXPECT_EQ(Requete(0)->cas, "achete_popup_nain");
    EXPECT_EQ(Requete(0)->choix, 2);
    EXPECT_TRUE(AchatPPController::ActionEnCours());

    Requete(0)->callback_empty();
    // Offer 2 pays 45 PP, but the flight is capped at 30 gifts.
    EXPECT_EQ(vue.appels, (std::vector<std::string>{"DisableBoutons", "LancerKdo 2 30"}));
    EXPECT_NEAR(AchatPPController::DureeAnimation(30), 0.89f, 1e-5);
    // 0.88 s falls just short of the 0.89 s animation; 0.03 s more makes 0.91 s, just past it.
    engine().runFor(0.88, 0.01);
    EXPECT_TRUE(AchatPPController::ActionEnCours());
    engine().runFor(0.03, 0.01);
    EXPECT_FALSE(AchatPPController::ActionEnCours());
    EXPECT_EQ(vue.appels.back(), "Recentrer");
    EXPECT_EQ(vue.appels[2], "EnableBoutons");
}

TEST_F(AchatPPControllerTest, ClicksThatSendNothing) {
    struct Cas {
        const char* nom;
        int index;
        int argent, couronnes;
    };
    // Offer 2 costs 200 in money and 30 crowns, so 199 and 29 are each one short. Offer 4 gets
    // ample funds, so its refusal cannot come from the price. Indexes run from 0 to 5, which makes
    // 6 the first one past the end.
    for (const auto& c : std::vector<Cas>{{"bought", 0, 1200, 40},
                                          {"needs the previous offer", 3, 1200, 40},
                                          {"needs days", 4, 9999, 999},
                                          {"too little money", 2, 199, 40},
                                          {"too few crowns (tested first)", 2, 0, 29},
                                          {"past the offers", 6, 1200, 40},
                                          {"negative", -1, 1200, 40}}) {
        ModelJoueur::Tirelire = c.argent;
        ModelCaverne::couronnes = c.couronnes;
        AchatPPController::ItemClicked(c.index);
        EXPECT_TRUE(remis.empty()) << c.nom;
        EXPECT_FALSE(AchatPPController::ActionEnCours()) << c.nom;
    }
}

TEST_F(AchatPPControllerTest, ARenewalWaitsForThePurchaseInProgress) {
    AchatPPController::ItemClicked(2);
    // The countdown ends while the purchase is pending: the renewal is held back, not dropped, and
    // goes out after the flight.
    AchatPPController::TimerComplete();
    ASSERT_EQ(remis.size(), 1u);
    Requete(0)->callback_empty();
    engine().runFor(1, 0.01);
    ASSERT_EQ(remis.size(), 2u) << "the renewal went out once the gifts had flown";
    EXPECT_EQ(Requete(1)->cas, "affiche_popup_nain");
    EXPECT_TRUE(AchatPPController::ActionEnCours());
    Requete(1)->callback_empty();
    EXPECT_FALSE(AchatPPController::ActionEnCours());
    EXPECT_EQ(vue.appels.back(), "UpdateView");
}

TEST_F(AchatPPControllerTest, Recentring) {
    struct Cas {
        int achete;
        std::optional<float> x;
    };
    ModelCaverne::offre_pp_max = 9;
    // Both positions fit -100 - 250 * (achete - 1): 4 bought gives -100 - 750 = -850. An empty
    // result means no recentring, which is not the same as moving to 0.
    for (const auto& c : std::vector<Cas>{{0, std::nullopt}, {1, -100.0f}, {4, -850.0f}, {5, std::nullopt},
                                          {6, std::nullopt}}) {
        ModelCaverne::offre_achete = c.achete;
        EXPECT_EQ(AchatPPController::PositionRecentrage(), c.x) << c.achete;
    }
}

TEST_F(AchatPPControllerTest, AnImpossiblePriceIsReportedOncePerReply) {
    (*ModelCaverne::offresPP)[2] = {2, 0, -5, 45};
    // With a crown price of -5 neither click sends a request, and the second adds no further log
    // line.
    AchatPPController::ItemClicked(2);
    AchatPPController::ItemClicked(2);
    EXPECT_TRUE(remis.empty());
    EXPECT_FALSE(AchatPPController::ActionEnCours());
    auto fois = [this] {
        int n = 0;
        for (const auto& e : log().entries)
            if (e.line.find("etat offre pp impossible") != std::string::npos) ++n;
        return n;
    };
    EXPECT_EQ(fois(), 1);
    // A new reply may report again.
    AchatPPController::RenouvellementComplete();
    // The log is not cleared in between, so the count goes from 1 to 2.
    AchatPPController::ItemClicked(2);
    EXPECT_EQ(fois(), 2);
}

}  // namespace
