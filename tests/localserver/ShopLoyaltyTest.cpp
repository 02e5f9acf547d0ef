// The local server's loyalty purchases: crowns traded for gems ("cas" 0 with
// the balances), too few crowns ("cas" 1), a scripted refusal ("cas" 2) and a
// reply without its result, all over the ciphered exchange.
#include <gtest/gtest.h>

#include <string>

#include "support/road/LocalServerFixture.h"
#include "shop/FromAchatFidelite.h"
#include "net/ModelJoueur.h"
#include "net/PHP_AchatFidelite.h"
#include "shop/ModelPaiements.h"

namespace localserver::testing {
namespace {

using platform::Json;

class ShopLoyaltyTest : public LocalServerTest {
protected:
    Json acheter(int offre) {
        PHP_AchatFidelite a;
        a.offre = offre;
        return send(a);
    }
};

TEST_F(ShopLoyaltyTest, CrownsBuyGemsOnceAndShortCrownsAreRefused) {
    const auto idj = login(true)["login"]["info_joueur"]["id"]["idj"].get<std::int32_t>();
    const int avant = server_->players().findByDevice("device-1")->gems;
    // The fixture's first offer: 50 crowns for 10 gems.
    Json r = acheter(0);
    ASSERT_TRUE(r.contains("achat_fidelite")) << r.dump();
    EXPECT_EQ(r["achat_fidelite"]["cas"], 1) << "a new player's crowns are too few";
    EXPECT_FALSE(r["achat_fidelite"].contains("nbGems"));

    // Up to 60 crowns.
    server_->shop().addCrowns(idj, 60 - server_->shop().crownsOf(idj));
    r = acheter(0);
    EXPECT_EQ(r["achat_fidelite"]["cas"], 0);
    EXPECT_EQ(r["achat_fidelite"]["nbPoints"], 10);
    EXPECT_EQ(r["achat_fidelite"]["gem_recu"], 10);
    EXPECT_EQ(r["achat_fidelite"]["nbGems"], avant + 10);
    EXPECT_EQ(server_->players().findByDevice("device-1")->gems, avant + 10);

    // The client reads it whole.
    ModelPaiements::last_fidelite_status = -1;
    EXPECT_EQ(FromAchatFidelite::PaseDatas(r), 0);
    EXPECT_EQ(ModelPaiements::last_fidelite_status, 0);
    EXPECT_EQ(ModelJoueur::PtsFidelite, 10);
    EXPECT_EQ(ModelPaiements::last_payment_gem, 10);

    EXPECT_EQ(acheter(0)["achat_fidelite"]["cas"], 1) << "10 crowns left";
    EXPECT_EQ(acheter(99)["achat_fidelite"]["cas"], 2) << "no such offer";
    EXPECT_EQ(acheter(-1)["achat_fidelite"]["cas"], 2);
}

TEST_F(ShopLoyaltyTest, ScriptedModesRefuseOrDropTheResult) {
    const auto idj = login(true)["login"]["info_joueur"]["id"]["idj"].get<std::int32_t>();
    server_->shop().addCrowns(idj, 200);
    ASSERT_EQ(post("__control/shop", {{"mode", "fidelite_refus"}})->status, 200);
    EXPECT_EQ(acheter(0)["achat_fidelite"]["cas"], 2);
    ASSERT_EQ(post("__control/shop", {{"mode", "fidelite_sans_cas"}})->status, 200);
    Json r = acheter(0);
    EXPECT_FALSE(r["achat_fidelite"].contains("cas"));
    // A reply without its result leaves the status the shop set before asking.
    ModelPaiements::last_fidelite_status = -1;
    FromAchatFidelite::PaseDatas(r);
    EXPECT_EQ(ModelPaiements::last_fidelite_status, -1);
    EXPECT_EQ(acheter(0)["achat_fidelite"]["cas"], 0) << "back to normal";
}

}  // namespace
}  // namespace localserver::testing
