// The social hub's SOCIAL cases on the local game server: the poll and the
// slot machine's spin, draws scripted or seeded, the deltas always those the
// draw pays by the table, and the balances the client then reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/PHP_Base.h"

#include "support/road/LocalServerFixture.h"
#include "SocialHubActions.h"
#include "net/PHP_Social_Init.h"
#include "net/PHP_Social_LanceSpin.h"

namespace localserver::testing {
namespace {

using platform::Json;

// The expected amounts are read back from the table itself, so what the rows fix is which symbol
// pays which balance and for how many copies. In 1,3,1 the two 1s pay gems at their two-copy rate
// and the lone 3 pays tokens at its one-copy rate; in 5,5,4 the pair of 5s adds nothing to what
// the 4 pays.
TEST(SocialHubDeltasTest, TheDrawPaysByTheTable) {
    struct Cas {
        SocialHubActions::Draw draw;
        Json attendu;
    };
    const Json t = SocialHubActions::payTable();
    // The gain list counts from zero, so n copies of a symbol sit at n - 1: g(1, 2) reads
    // t["1"]["gain"][1].
    auto g = [&](int s, int n) { return t[std::to_string(s)]["gain"][n - 1].get<int>(); };
    const Cas cas[] = {
        {{1, 3, 1}, {{"champi", 0}, {"gem", g(1, 2)}, {"jeton", g(3, 1)}, {"tirelire", 0}}},
        {{2, 2, 1}, {{"champi", g(2, 2)}, {"gem", g(1, 1)}, {"jeton", 0}, {"tirelire", 0}}},
        {{4, 5, 4}, {{"champi", 0}, {"gem", 0}, {"jeton", 0}, {"tirelire", g(4, 2)}}},
        {{5, 5, 4}, {{"champi", 0}, {"gem", 0}, {"jeton", 0}, {"tirelire", g(4, 1)}}},
        {{5, 5, 5}, {{"champi", 0}, {"gem", 0}, {"jeton", 0}, {"tirelire", g(5, 3)}}},
    };
    for (const auto& c : cas) EXPECT_EQ(SocialHubActions::deltas(c.draw), c.attendu) << c.draw[0] << c.draw[1] << c.draw[2];
}

class SocialHubServerTest : public LocalServerTest {
protected:
    // The order matters: init and login are requests, so the server has to be up first, and the
    // session the login opens is the one poll and spin then play under.
    void SetUp() override {
        LocalServerTest::SetUp();
        startServer();
        init();
        login(false);
    }
    Json poll() {
        PHP_Social_Init r;
        return send(r)["service_jackpot"];
    }
    Json spin() {
        PHP_Social_LanceSpin r;
        return send(r)["service_jackpot"];
    }
    // The server takes three comma-separated symbols, or "none" for a spin that answers without a
    // draw. A failed assertion here leaves only this helper; the test that called it goes on.
    void script(const std::string& draw) {
        auto res = post("__control/social_draw", {{"draw", draw}});
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200) << draw;
    }
};

TEST_F(SocialHubServerTest, ASpinSpendsATokenAndCreditsWhatItsDrawPays) {
    const Json p = poll();
    EXPECT_EQ(p["demande"], "jackpot_affiche");
    EXPECT_FALSE(p.contains("tirage"));
    EXPECT_FALSE(p.contains("delta_joueur"));
    EXPECT_EQ(p["param_jeton_max"], SocialHubActions::maxTokens);
    EXPECT_EQ(p["param_jackpot"], SocialHubActions::payTable());
    const Json avant = p["data_joueur"];
    ASSERT_GT(avant["jeton"].get<int>(), 0) << "a first visit finds the machine filled";

    script("1,3,1");
    const Json s = spin();
    EXPECT_EQ(s["demande"], "jackpot_utilise");
    // The reply keys the draw by reel, counted from 1, with the symbol as value, while deltas
    // takes a plain array in the same order.
    EXPECT_EQ(s["tirage"], (Json{{"1", 1}, {"2", 3}, {"3", 1}}));
    const Json d = SocialHubActions::deltas({1, 3, 1});
    EXPECT_EQ(s["delta_joueur"], d);
    const Json apres = s["data_joueur"];
    // The spent token and the won one reach the balance in the same reply, hence the minus one
    // next to the delta.
    EXPECT_EQ(apres["jeton"].get<int>(), avant["jeton"].get<int>() - 1 + d["jeton"].get<int>());
    EXPECT_EQ(apres["gem"].get<int>(), avant["gem"].get<int>() + d["gem"].get<int>());
    EXPECT_EQ(apres["tirelire"], avant["tirelire"]);

    // Mushrooms come with their death time; the next poll keeps the balances.
    script("2,2,2");
    const Json c = spin();
    // The balance equals the delta alone because this player held no mushrooms before the spin.
    EXPECT_EQ(c["data_joueur"]["champi"], SocialHubActions::deltas({2, 2, 2})["champi"]);
    EXPECT_GT(c["data_joueur"]["champi_mort"].get<long long>(), 0);
    // The whole object is compared, so the death time must also come back unchanged and not be
    // worked out afresh at each poll.
    EXPECT_EQ(poll()["data_joueur"], c["data_joueur"]);
}

TEST_F(SocialHubServerTest, ScriptedMissingDrawSeededDrawsAndNoTokenLeft) {
    script("none");
    const int jetons = poll()["data_joueur"]["jeton"].get<int>();
    const Json s = spin();
    EXPECT_FALSE(s.contains("tirage"));
    EXPECT_FALSE(s.contains("delta_joueur"));
    // A spin without a draw still costs its token.
    EXPECT_EQ(s["data_joueur"]["jeton"].get<int>(), jetons - 1);

    // Seeded draws repeat, and their deltas always match them.
    auto tirages = [&] {
        // Four spins need four tokens, and a spin with none left brings no draw to compare.
        // Refilling to 10 on the server also starts both runs from the same balance.
        server_->logic()->changePlayer(*PHP_Base::static_session, [](PlayerState& p) { p.tokens = 10; });
        // Posting the seed again restarts the sequence, which is why the second run must equal the
        // first.
        auto res = post("__control/social_draw", {{"seed", "7"}});
        EXPECT_TRUE(res && res->status == 200);
        std::vector<Json> v;
        for (int i = 0; i < 4; ++i) {
            const Json r = spin();
            const auto& t = r["tirage"];
            EXPECT_EQ(r["delta_joueur"], SocialHubActions::deltas({t["1"].get<int>(), t["2"].get<int>(), t["3"].get<int>()}));
            v.push_back(t);
        }
        return v;
    };
    const auto premiers = tirages();
    EXPECT_EQ(tirages(), premiers);

    // Out of tokens: no draw, nothing spent.
    for (int i = 0; i < 20 && poll()["data_joueur"]["jeton"].get<int>() > 0; ++i) {
        // This draw holds no 3, the symbol that pays tokens, so each pass lowers the balance by
        // one; the bound of 20 ends the loop if it ever failed to fall.
        script("4,5,2");
        spin();
    }
    const Json vide = spin();
    EXPECT_FALSE(vide.contains("tirage"));
    EXPECT_EQ(vide["data_joueur"]["jeton"], 0);
    EXPECT_EQ(vide["etat_bouton"], 1);

    // One value too few, a 0 where symbols start at 1, the wrong separator, and letters: each is
    // refused with a 400.
    for (const char* mauvais : {"1,3", "0,1,1", "1;2;3", "a,b,c"}) {
        auto res = post("__control/social_draw", {{"draw", mauvais}});
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 400) << mauvais;
    }
}

TEST_F(SocialHubServerTest, TheLoginOffersTheHubAndItsTokenMaximum) {
    // SetUp has already logged in; this second login is made to have its reply in hand.
    const Json l = login(false);
    EXPECT_EQ(l["login"]["boutons"]["spin"], 1);
    EXPECT_EQ(l["login"]["info_joueur"]["consommable"]["max_jetons"], SocialHubActions::maxTokens);
}

}  // namespace
}  // namespace localserver::testing
