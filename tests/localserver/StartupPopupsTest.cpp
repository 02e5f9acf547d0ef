#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/road/LocalServerFixture.h"
#include "platform/Json.h"

namespace localserver::testing {
namespace {

using platform::Json;

class StartupPopupsTest : public LocalServerTest {
protected:
    // A copy of the fixtures with the start-up messages switched on.
    void allumer() {
        copie_ = dataDir_.parent_path() / (dataDir_.filename().string() + "-fixtures");
        std::filesystem::remove_all(copie_);
        std::filesystem::copy(ZF_LOCALSERVER_FIXTURES, copie_, std::filesystem::copy_options::recursive);
        std::ifstream in(copie_ / "startup_popups.json");
        Json j = Json::parse(in);
        in.close();
        j["active"] = true;
        std::ofstream(copie_ / "startup_popups.json") << j.dump();
        fixtures_ = copie_;
        restartServer();
    }
    void TearDown() override {
        LocalServerTest::TearDown();
        if (!copie_.empty()) std::filesystem::remove_all(copie_);
    }
    std::filesystem::path copie_;
};

TEST_F(StartupPopupsTest, OffByDefaultOnlyANewPlayerIsWelcomed) {
    const Json premier = login(false);
    ASSERT_TRUE(premier["login"]["popup"].is_array());
    EXPECT_EQ(premier["login"]["popup"].size(), 1u);
    // The offer is the home fixture's, timed from the server clock.
    ASSERT_EQ(premier["login"]["popup_commercial"].size(), 1u);
    EXPECT_EQ(premier["login"]["popup_commercial"][0]["id_pay"], "promo_1");
}

// Every login carries the messages after the welcome of a new player, and an
// offer running around the server's clock of that login.
TEST_F(StartupPopupsTest, TheSwitchAddsMessagesAndARunningPromotionToEveryLogin) {
    allumer();
    const Json premier = login(false);
    const auto& popups = premier["login"]["popup"];
    ASSERT_TRUE(popups.is_array());
    ASSERT_EQ(popups.size(), 4u);
    EXPECT_EQ(popups[0]["message"], "Welcome to the local server.");
    for (const auto& p : popups) {
        EXPECT_EQ(p["type"], "message");
        EXPECT_TRUE(p["titre"].is_string());
    }
    const auto& offres = premier["login"]["popup_commercial"];
    ASSERT_TRUE(offres.is_array());
    ASSERT_EQ(offres.size(), 1u);
    const long long heure = premier["heure"].get<long long>();
    EXPECT_EQ(offres[0]["type"], "promo_offer");
    EXPECT_LT(offres[0]["from"].get<long long>(), heure);
    EXPECT_GT(offres[0]["to"].get<long long>(), heure);
    EXPECT_FALSE(offres[0].contains("starts_before"));

    const Json second = login(false);  // the same device again: no welcome, the same queue
    EXPECT_EQ(second["login"]["popup"].size(), 3u);
    EXPECT_EQ(second["login"]["popup_commercial"].size(), 1u);
}

}  // namespace
}  // namespace localserver::testing
