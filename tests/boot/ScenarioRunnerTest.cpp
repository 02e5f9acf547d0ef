/*
 * Feeds JSON step lists to a ScenarioRunner on the fixture's engine and checks both what the steps
 * cause and the list of problems RunText returns. A refused step adds one entry and the run goes
 * on, so one list can mix good and bad steps. The push handler and the Facebook controller are
 * shared state, so the tests that use them put them back before ending.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/roads/NavigationFixture.h"
#include "boot/ScenarioRunner.h"
#include "platform/DeviceServices.h"
#include "platform/Engine.h"
#include "social/FacebookController.h"

namespace {

class ScenarioRunnerTest : public NavigationFixture {};

TEST_F(ScenarioRunnerTest, TicketsOnTheLevelScreenAndAShortBackgroundResumes) {
    montrer(Scenes::Match3);
    // Drops whatever was queued while the level was being shown, so the counts below cover the
    // scenario alone.
    remis.clear();
    GameController::StartInactivityCheck();
    ScenarioRunner r(engine());
    std::vector<std::string> images;
    r.screenshot = [&](const std::string& p) {
        images.push_back(p);
        return true;
    };
    const auto problemes = r.RunText(R"([
        {"do":"advance","seconds":85,"dt":0.5},
        {"do":"move","x":40,"y":40},
        {"do":"focus_loss","seconds":10},
        {"do":"screenshot","path":"apres.png"}
    ])");
    EXPECT_TRUE(problemes.empty());
    EXPECT_EQ(nb(ActionsServeur::LIVRAISON_TICKETS), 1u);
    EXPECT_EQ(nb(ActionsServeur::INIT), 0u) << "resumed, no new start-up";
    EXPECT_EQ(images, (std::vector<std::string>{"apres.png"}));
}

TEST_F(ScenarioRunnerTest, NotificationsPageMessagesAndBadSteps) {
    ScenarioRunner r(engine());
    ComportementsIFramesMobile::AfficheIFrame("https://site.test/aide");
    static_cast<platform::RecordingWebView*>(ComportementsIFramesMobile::WebView())->FinishLoad(true);
    // Steps count from 0. The first three give no problem: the message from another site is
    // ignored, and the accepted goMessagerie leaves no page open, so its repeat at step 3 fails.
    // Steps 3 to 8 make the six problems: page gone, unknown path, unknown verb, advance without
    // seconds, no screenshot callback set on this runner, and an entry that is not an object.
    const auto problemes = r.RunText(R"([
        {"do":"notification","type":"tirelire"},
        {"do":"page_message","path":"goMessagerie","from":"https://evil.test/"},
        {"do":"page_message","path":"goMessagerie"},
        {"do":"page_message","path":"goMessagerie"},
        {"do":"tap","path":"nulle/part"},
        {"do":"voler"},
        {"do":"advance"},
        {"do":"screenshot","path":"x.png"},
        3
    ])");
    EXPECT_EQ(ViewManager::FirstView, Scenes::Cadeaux);
    EXPECT_EQ(nb(ActionsServeur::GET_MESSAGES), 1u);
    ASSERT_EQ(problemes.size(), 6u);
    EXPECT_EQ(problemes[0], "step 3: no web page open");
    EXPECT_NE(problemes[1].find("nulle/part"), std::string::npos);
    EXPECT_NE(problemes[2].find("unknown step"), std::string::npos);
    EXPECT_EQ(r.RunText("pas du json").size(), 1u);
    // Valid JSON but not a list of steps, which still counts as one problem.
    EXPECT_EQ(r.RunText("{}").size(), 1u);
}

// A push tap goes through the push service's click handler, as the device delivers it.
TEST_F(ScenarioRunnerTest, PushTapsReachTheServicesClickHandler) {
    ScenarioRunner r(engine());
    auto& push = platform::DeviceServices::Push();
    push.OnNotificationClicked = {};
    EXPECT_EQ(r.RunText(R"([{"do":"push_tap","type":"promo"}])").size(), 1u) << "no handler yet";
    // Static, so the lambda reaches it without a capture; it outlives the test, hence the clear
    // before use.
    static std::vector<std::map<std::string, std::string>> recus;
    recus.clear();
    push.OnNotificationClicked = platform::Delegate<const std::map<std::string, std::string>&>::lambda(
        [](const std::map<std::string, std::string>& d) { recus.push_back(d); });
    EXPECT_TRUE(r.RunText(R"([{"do":"push_tap","type":"promo"}, {"do":"push_tap"}])").empty());
    push.OnNotificationClicked = {};
    ASSERT_EQ(recus.size(), 2u);
    EXPECT_EQ(recus[0], (std::map<std::string, std::string>{{"type", "promo"}}));
    EXPECT_TRUE(recus[1].empty());
}

// The social steps start the flows the request pop-ups will start; a bad type is refused.
TEST_F(ScenarioRunnerTest, SocialStepsStartTheirFlowsAndRefuseBadTypes) {
    FacebookController::ResetForTesting();
    ScenarioRunner r(engine());
    const auto problemes = r.RunText(R"([
        {"do":"invite_friends","type":"gems"},
        {"do":"invite_friends"},
        {"do":"share","type":0},
        {"do":"share","type":9},
        {"do":"share","type":"1"},
        {"do":"share","type":1,"offer":false,"replace":{"{monde}":"2","{niveau}":17}},
        {"do":"invite_friends","type":"spin"}
    ])");
    // Refusals keep step order: two invites, then the shares with 0, 9 and the string "1", as a
    // share type must be a number.
    ASSERT_EQ(problemes.size(), 5u);
    EXPECT_NE(problemes[0].find("invite_friends needs a type"), std::string::npos);
    EXPECT_NE(problemes[2].find("share needs a type"), std::string::npos);
    EXPECT_TRUE(FacebookController::ActionEnCours) << "the share runs";
    run(1);
    EXPECT_EQ(kindAffiche(), KindOfPopup::ConnectFB) << "the Facebook gate asks the unlinked player";
    FacebookController::ResetForTesting();
}

}  // namespace
