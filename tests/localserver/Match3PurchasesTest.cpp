// The level action's purchases and the objective gain, as the client reads
// them: moves only for their gems, and an objective won once.
#include <gtest/gtest.h>

#include "support/road/LocalServerFixture.h"
#include "net/ControllerExternalData.h"
#include "net/PHP_Match3.h"
#include "net/PHP_Match3_GainObjectif.h"
#include "net/PHP_Match3_Init.h"
#include "net/Vigenere.h"

namespace localserver::testing {
namespace {

using platform::Json;

TEST_F(LocalServerTest, MovesAreBoughtOnlyForTheirGems) {
    auto l = login(true);
    int gems = l["login"]["info_joueur"]["consommable"]["gem"].get<int>();
    PHP_Match3_Init display;
    const Json shown = send(display)["service_m3"];
    const int price = shown["achat_coup"]["prix"].get<int>();
    const int moves = shown["achat_coup"]["coup"].get<int>();
    ASSERT_GT(price, 0);

    while (gems >= price) {
        PHP_Match3 buy("achat_coups");
        auto m = send(buy)["service_m3"];
        gems -= price;
        ASSERT_TRUE(m["autorisation_achat"].get<bool>());
        EXPECT_EQ(m["partie"]["coup"], moves);
        EXPECT_EQ(m["partie"]["etat"], "en_cours");
        EXPECT_EQ(m["capital"]["gem"], gems);
    }
    // Too few gems: refused, and neither gems nor moves change hands.
    PHP_Match3 refused("achat_coups");
    auto m = send(refused)["service_m3"];
    EXPECT_FALSE(m["autorisation_achat"].get<bool>());
    EXPECT_FALSE(m["partie"].contains("coup"));
    EXPECT_EQ(m["capital"]["gem"], gems);
}

TEST_F(LocalServerTest, TheObjectiveGainIsWonWithTheLevelsScore) {
    login(true);
    PHP_Match3_Init display;
    send(display);
    PHP_Match3_GainObjectif gain;
    gain.score = "1F_4321_A0";  // the level's score text
    auto m = send(gain)["service_m3"];
    EXPECT_TRUE(m["objectif"]["gagne"].get<bool>());
    EXPECT_EQ(m["champi"]["quantite"], 0);
    EXPECT_EQ(m["partie"]["score"], 4321);
}

TEST_F(LocalServerTest, AnUnreadableRequestIdIsNeverReplayed) {
    login(true);
    const std::string path = pathOf(ActionsServeur::SERVICE_VIDEOS_M3);
    auto totalOf = [&](const std::string& xmlId) {
        auto res = post(path, {{"xml_id", xmlId}, {"uid", uid_}, {"session", *PHP_Base::static_session}});
        EXPECT_TRUE(res);
        if (!res) return -1;
        const auto key = ControllerExternalData::GetSecureKey(0);
        auto j = platform::parseJson(Vigenere::DecrypteVigenere(res->body, key, false));
        EXPECT_TRUE(j) << res->body;
        return j ? (*j)["service_video"]["gem_total"].get<int>() : -1;
    };
    const int first = totalOf("not-a-number");
    const int second = totalOf("not-a-number");
    EXPECT_GT(second, first);  // both applied: neither stood in for the other
    const int zero = totalOf("0");
    EXPECT_GT(zero, second);   // and id 0 is its own request, not their replay
}

}  // namespace
}  // namespace localserver::testing
