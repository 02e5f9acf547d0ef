// The server binary killed with SIGKILL at random points while purchases and
// daily-bonus claims run: after each restart every credit has its ledger line
// and every ledger line its credit (validating every transaction again credits
// each exactly once overall), and a bonus claimed before the kill is not
// claimed again after it.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "net/PHP_ValidePaiement.h"
#include "net/Settings.h"
#include "platform/FakeStore.h"
#include "support/road/LocalServerFixture.h"

namespace localserver::testing {
namespace {

using platform::Json;

// A fixed morning for every run of the child, so no day's bonus changes under the test.
const std::vector<std::string> kMorning = {"--start-time", "1800000000"};

class CrashRestartTest : public LocalServerTest {
protected:
    static constexpr int kPurchases = 3;

    std::string txn(int run, int k) const { return "crash-" + std::to_string(run) + "-" + std::to_string(k); }

    // One validation; nothing when the server gave no readable reply.
    std::optional<Json> validate(const std::string& transaction) {
        PHP_ValidePaiement v;
        v.id_paiement = "gems25";
        v.receipt = platform::FakeStore::MakeReceipt(std::string(Settings::CLE_RECUS_MAGASIN), transaction, "gems25");
        v.code_devise = "EUR";
        v.prix_devise = 2.49;
        return tolerant(v, "valide_paiement_mobile");
    }
    std::optional<Json> claimBonus() {
        PHP_Base d(ActionsServeur::DAILY_BONUS);
        return tolerant(d, "validerBonus");
    }
    std::optional<Json> tolerant(PHP_Base& request, const char* service) {
        auto res = sendRaw(request, 2000);
        if (!res || res->status != 200) return std::nullopt;
        auto j = platform::parseJson(readable(request, res->body));
        if (!j || !j->is_object() || !j->contains(service)) return std::nullopt;
        oldXml_ = request.xml_id;
        return (*j)[service];
    }

    // What a run sends while the server may die under it: a purchase, the
    // bonus claim, the other purchases. True when the claim's reply came.
    bool sequence(int run) {
        bool claimed = false;
        for (int k = 0; k < kPurchases; ++k) {
            validate(txn(run, k));
            if (k == 0) claimed = claimBonus().has_value();
        }
        return claimed;
    }
};

TEST_F(CrashRestartTest, NoKillLeavesACreditWithoutItsLedgerLineOrABonusClaimableTwice) {
    startChild(kMorning);
    // A run without a kill: the gems a pack gives and how long a run's requests take.
    login(false, -1, "crash-calibration");
    const auto t0 = std::chrono::steady_clock::now();
    const auto first = validate(txn(-1, 0));
    ASSERT_TRUE(first);
    const int perPack = (*first)["datas"]["gem_recu"].get<int>();
    ASSERT_GT(perPack, 0);
    sequence(-2);
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);

    std::mt19937 random(58);
    std::uniform_int_distribution<long long> delay(0, std::max<long long>(2000, span.count() * 5 / 4));
    constexpr int kRuns = 100;
    int midway = 0;  // kills that left part of a run's credits made
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const std::string device = "crash-" + std::to_string(run);
        const Json first = login(false, -1, device)["login"];
        ASSERT_TRUE(first.contains("bonus_du_jour"));
        const int start = first["info_joueur"]["consommable"]["gem"].get<int>();
        const int bonus = first["bonus_du_jour"]["gems"].get<int>();
        ASSERT_GT(bonus, 0);

        bool claimed = false;
        std::thread worker([&] { claimed = sequence(run); });
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child_->pid(), SIGKILL);
        worker.join();
        child_->stop(2000);
        startChild(kMorning);

        const Json again = login(false, -1, device)["login"];
        EXPECT_FALSE(again.contains("bonus_du_jour")) << "the day's bonus was offered already";
        const auto second = claimBonus();
        ASSERT_TRUE(second);
        const int afterClaim = (*second)["maj"]["gem"].get<int>();
        if (claimed) {
            EXPECT_EQ(afterClaim, again["info_joueur"]["consommable"]["gem"].get<int>()) << "claimed twice";
        }
        const int restarted = again["info_joueur"]["consommable"]["gem"].get<int>();
        if (restarted > start && restarted < start + bonus + kPurchases * perPack) ++midway;
        // Every purchase the client still holds open is validated again: each
        // credits once in all, whether its first validation's write was made or not.
        int gems = afterClaim;
        for (int k = 0; k < kPurchases; ++k) {
            const auto v = validate(txn(run, k));
            ASSERT_TRUE(v);
            EXPECT_EQ((*v)["status"], "OK");
            gems = (*v)["datas"]["gem"].get<int>();
        }
        ASSERT_EQ(gems, start + bonus + kPurchases * perPack);
    }
    EXPECT_GE(midway, kRuns / 10) << "the kills land between the writes of a run";
    EXPECT_EQ(child_->stop(), 0);
}

}  // namespace
}  // namespace localserver::testing
