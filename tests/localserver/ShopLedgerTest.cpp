// The local server's shop: the catalogue, and receipt validation keyed by
// transaction (credited once, kept across restarts, refused when the receipt
// does not hold), with its test modes.
#include <gtest/gtest.h>

#include <string>

#include "support/road/LocalServerFixture.h"
#include "net/ControllerExternalData.h"
#include "net/PHP_GetPaiements.h"
#include "net/PHP_ValidePaiement.h"
#include "net/Settings.h"
#include "platform/FakeStore.h"

namespace localserver::testing {
namespace {

using platform::FakeStore;
using platform::Json;

// Drives the local server's shop with the client's request classes, then checks both the JSON
// replies and the server's own ledger and player records. validate sends one purchase and hands
// back its result, while gems reads the balance straight from the server, so a reply can be
// compared with what was really stored. Every test logs in first, because the credits go to the
// logged-in player. A receipt has to be made with kKey to be accepted.
const std::string kKey(Settings::CLE_RECUS_MAGASIN);

class ShopLedgerTest : public LocalServerTest {
protected:
    // The currency and price stay the same whatever the product, so the differing credits in the
    // tests come from the product and the receipt alone.
    Json validate(const std::string& product, const std::string& receipt) {
        PHP_ValidePaiement v;
        v.id_paiement = product;
        v.receipt = receipt;
        v.code_devise = "EUR";
        v.prix_devise = 2.49;
        return send(v)["valide_paiement_mobile"];
    }
    // Sends a catalogue request first and ignores its reply, then looks the player up by the fixed
    // name device-1. It cannot read the balance of the device-2 player, and gives -1 when device-1
    // is unknown.
    int gems() {
        PHP_GetPaiements g;
        send(g);
        auto p = server_->players().findByDevice("device-1");
        return p ? p->gems : -1;
    }
};

TEST_F(ShopLedgerTest, TheCatalogueHasSixPacksLoyaltyOffersAWelcomePackAndEndsInAnHour) {
    login(true);
    PHP_GetPaiements g;
    // Taken before the request, so that fin must lie between this instant plus 3600 seconds and
    // the instant after the reply plus 3600, however long the exchange takes.
    const long long before = unixNow();
    const Json infos = send(g)["get_paiements_mobile"]["infos_paiements"];
    ASSERT_EQ(infos["paiements"].size(), 6u);
    EXPECT_EQ(infos["paiements"][2]["payment_id"], "gems60promo");
    EXPECT_EQ(infos["fidelite"].size(), 3u);
    EXPECT_EQ(infos["welcome_pack"]["payment_id"], "welcome_pack");
    EXPECT_GE(infos["fin"].get<long long>(), before + 3600);
    EXPECT_LE(infos["fin"].get<long long>(), unixNow() + 3600);
    EXPECT_EQ(infos["pts_fidelite"], 40) << "a new player's crowns, the cave fixture's";
    // Every pack's both forms are products of the stand-in store.
    const auto products = FakeStore::DefaultProducts();
    auto sold = [&](const std::string& id) {
        for (const auto& p : products)
            if (p.id == id) return true;
        return false;
    };
    for (const Json& p : infos["paiements"]) {
        // An id may already carry the suffix: gems60promo is cut to gems60, then both gems60 and
        // gems60promo are looked up. An id without it is used as it stands.
        std::string id = p["payment_id"].get<std::string>();
        if (auto at = id.find("promo"); at != std::string::npos) id.erase(at);
        EXPECT_TRUE(sold(id) && sold(id + "promo")) << id;
    }
    EXPECT_TRUE(sold("welcome_pack"));
}

TEST_F(ShopLedgerTest, ATransactionIsCreditedOnceAndABadReceiptIsRefused) {
    const auto idj = login(true)["login"]["info_joueur"]["id"]["idj"].get<std::int32_t>();
    const int start = gems();
    ASSERT_GT(start, 0);
    const std::string good = FakeStore::MakeReceipt(kKey, "T-1", "gems25");
    std::string forged = good;
    // Both names have six characters, so only the product changes and the rest of the receipt
    // stays that of gems25. The receipt must hold the product in plain text: replace throws when
    // find gives npos.
    forged.replace(forged.find("gems25"), 6, "gems80");
    // The rows run in order against one player and balance is a running total: start + 260 after
    // T-1, + 260 for T-2 makes 520, + 700 for T-3 makes 1220. Refused rows receive 0 and still
    // report 1220, so inserting a credited row shifts each balance after it.
    struct Cas {
        std::string product, receipt, status;
        int received, balance;
    } cas[] = {
        {"gems25", good, "OK", 260, start + 260},
        {"gems25", good, "OK", 0, start + 260},  // known: the balances, nothing more
        {"gems25promo", FakeStore::MakeReceipt(kKey, "T-2", "gems25promo"), "OK", 260, start + 520},
        {"gems60promo", FakeStore::MakeReceipt(kKey, "T-3", "gems60promo"), "OK", 700, start + 1220},  // promotion
        {"gems25", FakeStore::MakeReceipt("other key", "T-4", "gems25"), "FAIL", 0, start + 1220},
        {"gems80", forged, "FAIL", 0, start + 1220},
        {"gems10", FakeStore::MakeReceipt(kKey, "T-5", "gems25"), "FAIL", 0, start + 1220},  // another product's
        {"gems99", FakeStore::MakeReceipt(kKey, "T-6", "gems99"), "FAIL", 0, start + 1220},   // not sold
        {"gems25", "not a receipt", "FAIL", 0, start + 1220},
    };
    for (const auto& c : cas) {
        const Json s = validate(c.product, c.receipt);
        EXPECT_EQ(s["status"], c.status) << c.product << " " << c.receipt;
        EXPECT_EQ(s["datas"]["gem_recu"], c.received) << c.receipt;
        EXPECT_EQ(s["datas"]["gem"], c.balance) << c.receipt;
    }
    EXPECT_EQ(server_->shop().entry("T-1")->validations, 3) << "the forged one names it too";
    EXPECT_TRUE(server_->shop().entry("T-1")->credited);
    // A refused transaction gets a ledger entry too, with credited left false.
    EXPECT_FALSE(server_->shop().entry("T-4")->credited);

    // The ledger outlives the server: the same transaction is not credited again.
    restartServer();
    // Passing the idj from before the restart resumes the same player, so the balance and crowns
    // below are those kept from the first run.
    login(true, idj);
    const Json s = validate("gems25", good);
    EXPECT_EQ(s["status"], "OK");
    EXPECT_EQ(s["datas"]["gem_recu"], 0);
    EXPECT_EQ(s["datas"]["gem"], start + 1220);
    // 40 crowns to begin with, 3 each for T-1 and T-2 and 6 for T-3 make 52; replaying T-1 adds
    // none.
    EXPECT_EQ(s["datas"]["pts_fidelite"], 40 + 3 + 3 + 6);

    // Another player's transaction is no credit of this one.
    login(true, -1, "device-2");
    EXPECT_EQ(validate("gems25", good)["status"], "FAIL");
}

TEST_F(ShopLedgerTest, ModesSpoilTheNextRepliesAfterTheCredit) {
    login(true);
    // The count is the number of replies a mode spoils, one by default, so each call affects only
    // the validation that follows it. A failed ASSERT here leaves the lambda, not the test.
    auto mode = [&](const std::string& m, const std::string& count = "1") {
        auto res = post("__control/shop", {{"mode", m}, {"count", count}});
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200) << res->body;
    };
    mode("no_status");
    Json s = validate("gems10", FakeStore::MakeReceipt(kKey, "M-1", "gems10"));
    EXPECT_FALSE(s.contains("status"));
    EXPECT_EQ(s["datas"]["gem_recu"], 100) << "credited all the same";
    mode("xml_id_zero");
    s = validate("gems10", FakeStore::MakeReceipt(kKey, "M-2", "gems10"));
    EXPECT_EQ(s["xml_id"], 0);
    mode("refuse");
    s = validate("gems10", FakeStore::MakeReceipt(kKey, "M-3", "gems10"));
    EXPECT_EQ(s["status"], "FAIL");
    EXPECT_FALSE(server_->shop().entry("M-3")->credited);
    mode("lost_reply");
    PHP_ValidePaiement v;
    v.id_paiement = "gems10";
    v.receipt = FakeStore::MakeReceipt(kKey, "M-4", "gems10");
    // The raw reply is searched because the result is expected to be absent from it; the ledger
    // then shows that the credit was made although the client was told nothing.
    auto raw = sendRaw(v);
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->body.find("valide_paiement_mobile"), std::string::npos);
    EXPECT_TRUE(server_->shop().entry("M-4")->credited);
    // Back to normal after the count; an unknown mode is refused.
    s = validate("gems10", FakeStore::MakeReceipt(kKey, "M-5", "gems10"));
    EXPECT_EQ(s["status"], "OK");
    auto res = post("__control/shop", {{"mode", "explode"}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 400);
}

TEST_F(ShopLedgerTest, TheReceiptNeverReachesALogOrADiagnosticForm) {
    login(true);
    const std::string receipt = FakeStore::MakeReceipt(kKey, "S-1", "gems10");
    PHP_ValidePaiement v;
    v.id_paiement = "gems10";
    v.receipt = receipt;
    v.xml_id = 1234;
    const std::string corps = v.ToForm(77).EncodeURL();
    const std::string rendu = ControllerExternalData::FormDataToString(corps, 77);
    // Proves that the rendering has content: on an empty string the signature check below would
    // pass for nothing.
    EXPECT_NE(rendu.find("gems10"), std::string::npos);
    EXPECT_EQ(rendu.find(FakeStore::Signature(kKey, "S-1", "gems10")), std::string::npos) << rendu;
    EXPECT_EQ(validate("gems10", receipt)["status"], "OK");
    // The log is read once the server has stopped. Were the file not opened, journal would be
    // empty and the search for the transaction line would fail.
    server_->stop();
    std::ifstream f(dataDir_ / "server.log");
    const std::string journal((std::istreambuf_iterator<char>(f)), {});
    EXPECT_NE(journal.find("VALIDE_PAIEMENT_MOBILE gems10 txn S-1"), std::string::npos);
    EXPECT_EQ(journal.find(FakeStore::Signature(kKey, "S-1", "gems10")), std::string::npos);
}

}  // namespace
}  // namespace localserver::testing

namespace localserver::testing {
namespace {

// The welcome packs left to a player: the offer flag follows them, and each
// credited welcome pack takes one (a second validation of its transaction none).
TEST_F(ShopLedgerTest, ACreditedWelcomePackTakesOneOfThePlayersPacksLeft) {
    login(true);
    auto p = server_->players().findByDevice("device-1");
    ASSERT_TRUE(p);
    auto offre = [this] {
        PHP_Base u(ActionsServeur::UPDATE_INFOS_PACKS_PAYMENTS);
        return send(u)["offres_paiements"];
    };
    EXPECT_EQ(offre()["welcome_offer"], 0);
    server_->shop().setWelcomeLeft(p->idj, 1);
    EXPECT_EQ(offre()["welcome_offer"], 1);
    const std::string recu = FakeStore::MakeReceipt(kKey, "W-1", "welcome_pack");
    EXPECT_EQ(validate("welcome_pack", recu)["status"], "OK");
    EXPECT_EQ(server_->shop().welcomeLeft(p->idj), 0);
    EXPECT_EQ(offre()["welcome_offer"], 0);
    // Raised to 2 so that a pack wrongly taken would show as 1; at 0, a count that stops at zero
    // could hide it.
    server_->shop().setWelcomeLeft(p->idj, 2);
    EXPECT_EQ(validate("welcome_pack", recu)["status"], "OK");
    EXPECT_EQ(server_->shop().welcomeLeft(p->idj), 2) << "a transaction already credited takes nothing";
}

}  // namespace
}  // namespace localserver::testing
