// Friends' token requests on the local game server: the answer to one asking
// friend (a token given, the next answer waiting, the share offered for the
// friends helped) and the collect of the tokens friends sent.
#include <gtest/gtest.h>

#include <string>

#include "support/road/LocalServerFixture.h"
#include "net/PHP_Social_EnvoiJeton.h"
#include "net/PHP_Social_Init.h"
#include "net/PHP_Social_RecevoirJeton.h"

namespace localserver::testing {
namespace {

using platform::Json;

class TokenRequestsServerTest : public LocalServerTest {
protected:
    void SetUp() override {
        LocalServerTest::SetUp();
        startServer();
        auto res = post("__control/token_requests", {{"demandes", "100002,100003,100004"},
                                                      {"recus", "100005,100006"},
                                                      {"premiere_reponse", "-10"},
                                                      {"gain", "2"},
                                                      {"partage", "1"},
                                                      {"depart", "1"}});
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200);
        init();
        login(false);
    }
    Json poll() {
        PHP_Social_Init r;
        return send(r)["service_jackpot"];
    }
    Json repond(const std::string& id) {
        PHP_Social_EnvoiJeton r;
        r.reponse_recu = id;
        return send(r)["service_jackpot"];
    }
    Json collecte() {
        PHP_Social_RecevoirJeton r;
        return send(r)["service_jackpot"];
    }
};

TEST_F(TokenRequestsServerTest, AnAnswerGivesOneTokenAndTheNextWaits) {
    const Json p = poll();
    EXPECT_EQ(p["demande_invit"], Json({"100002", "100003", "100004"}));
    EXPECT_LE(p["next_reponse"].get<long long>(), std::time(nullptr));
    const int avant = p["data_joueur"]["jeton"].get<int>();
    EXPECT_EQ(avant, 1) << "the first visit leaves room for the friends' tokens";

    const Json r = repond("100003");
    EXPECT_EQ(r["demande"], "repond");
    EXPECT_EQ(r["demande_invit"], Json({"100002", "100004"}));
    EXPECT_EQ(r["data_joueur"]["jeton"].get<int>(), avant + 2);
    EXPECT_EQ(r["feed"]["aide_ami"], 1);
    EXPECT_GT(r["next_reponse"].get<long long>(), std::time(nullptr) + 3000);

    // Before the next answer time, and for a friend who did not ask: nothing.
    for (const char* id : {"100002", "999999"}) {
        SCOPED_TRACE(id);
        const Json n = repond(id);
        EXPECT_EQ(n["data_joueur"]["jeton"].get<int>(), avant + 2);
        EXPECT_FALSE(n.contains("feed"));
        EXPECT_EQ(n["demande_invit"].size(), 2u);
    }
}

TEST_F(TokenRequestsServerTest, TheCollectShowsTheSendersThenEmptiesTheList) {
    const int avant = poll()["data_joueur"]["jeton"].get<int>();
    const Json c = collecte();
    EXPECT_EQ(c["demande"], "jackpot_lu");
    EXPECT_EQ(c["recu_invit"], Json({"100005", "100006"})) << "the senders as they were";
    EXPECT_EQ(c["data_joueur"]["jeton"].get<int>(), avant + 2) << "one token a sender";
    EXPECT_EQ(poll()["recu_invit"], Json::array());
    EXPECT_EQ(collecte()["data_joueur"]["jeton"].get<int>(), avant + 2);
}

TEST_F(TokenRequestsServerTest, TheTokensNeverPassTheMachinesMaximum) {
    // Set again before the player's first hub visit, without a start: the machine is filled.
    ASSERT_TRUE(post("__control/token_requests", {{"recus", "100005,100006"}, {"gain", "2"}}));
    const Json p = poll();
    EXPECT_EQ(p["data_joueur"]["jeton"], p["param_jeton_max"]) << "the machine filled";
    EXPECT_EQ(collecte()["data_joueur"]["jeton"], p["param_jeton_max"]) << "the senders' tokens past it are lost";
}

}  // namespace
}  // namespace localserver::testing
