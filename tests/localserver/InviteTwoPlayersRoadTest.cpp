// Two stand-in players of the local game server ask each other through the
// real exchange: the first picks a friend in the picker and sends a token
// request, the second logs in, finds it among its received requests (cleared
// by its session) and asks the first for lives in return.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "boot/AppBoot.h"
#include "GameServer.h"
#include "app/GameController.h"
#include "app/PopUpsManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellTemplates.h"
#include "support/road/RoadFixture.h"
#include "net/ControllerExternalData.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/PHP_Login_Mobile_V2.h"
#include "net/PingUtility.h"
#include "platform/DeviceServices.h"
#include "platform/SocialSdkStandIn.h"
#include "platform/StandInDeviceServices.h"
#include "platform/ui/RichTextLabel.h"
#include "social/FacebookController.h"
#include "social/ModelFB.h"
#include "social/PopupInvitationsFacebook.h"
#include "ui/BoutonBase.h"

namespace localserver::testing {
namespace {

using FC = FacebookController;
using platform::DeviceEventLog;

// Plays both sides of an exchange in one process, with a real local server behind a client whose
// state is largely static. SetUp starts the server, resets that static state, builds the scenes
// and the picker, and only then connects the client. The test changes player by calling
// SocialPlayer again: the client's identity is replaced, while the server keeps its graph requests
// and invites, which is how one player's request reaches the other. Each send is checked twice,
// first through the client's callback and then in the server's records.
class InviteTwoPlayersRoadTest : public RoadFixture {
protected:
    InviteTwoPlayersRoadTest() : RoadFixture("device-camille") {}
    void SetUp() override {
        ServerOptions options;
        options.quiet = true;
        options.dataDir = scratch("invite-two-players");
        // A fatal failure here makes gtest skip the test body, though TearDown still runs.
        ASSERT_TRUE(startServer(options));
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        AppBoot::RegisterScenes(engine());
        ShellTemplates::BuildLoadingScene(engine());
        PopupInvitationsFacebook::Register();
        engine().step(0);
        ScreenLoader::HideLoader(false);
        GameController::InitCanceled = false;
        connectClient();
    }
    void TearDown() override {
        // Pop-ups are closed while the manager still holds them, before the resets drop the static
        // state the next test would otherwise inherit.
        PopUpsManager::CloseAllPopUp();
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
    }

    // Returns null until the picker is the current pop-up, is ready and has passed its guard, so
    // it doubles as a wait condition. The pointer is borrowed from the pop-up manager.
    PopupInvitationsFacebook* picker() {
        if (!PopUpsManager::ActualPopUp_Data || PopUpsManager::ActualPopUp_Data->ID != KindOfPopup::InvitationFacebook)
            return nullptr;
        auto* p = dynamic_cast<PopupInvitationsFacebook*>(PopUpsManager::ActifPopUpPortrait.get());
        return p && p->PopupReady() && p->GuardPassed() ? p : nullptr;
    }
};

TEST_F(InviteTwoPlayersRoadTest, OnePlayerAsksThroughThePickerAndTheOtherReceivesAndAsksBack) {
    ASSERT_NO_FATAL_FAILURE(SocialPlayer("device-camille", "100001"));
    // Copied now, because the second login overwrites the static IDJoueur.
    const long long camille = ModelJoueur::IDJoueur;
    ASSERT_GT(camille, 0);

    // Camille asks Louis for tokens through the picker.
    std::optional<bool> fin;
    // The optional separates "no answer yet" from an answer of false; the lambda writes to it by
    // reference.
    FC::InviteAmis(TypeInvite::TYPE_SPIN, std::nullopt, true, true,
                   platform::Delegate<bool>::lambda([&](bool ok) { fin = ok; }));
    ASSERT_TRUE(pumpUntil([&] { return picker() != nullptr; }, 0.02)) << JournalServeur();
    PopupInvitationsFacebook* p = picker();
    ASSERT_EQ(p->list_items.size(), 7u) << "the new-friends entry and the six friends";
    InviteFacebookItem* louis = nullptr;
    for (auto& r : p->list_items)
        if (r && r->idfb() == "100002") louis = r.get();
    ASSERT_NE(louis, nullptr);
    EXPECT_EQ(louis->texte->text(), "Louis Bernard");
    louis->Toggle();
    EXPECT_TRUE(p->boutonEnvoyer->enabled());
    p->EnvoyerInvites();
    // Waiting for ActionEnCours to drop as well as for the callback ensures no action is still
    // running when the next one starts.
    ASSERT_TRUE(pumpUntil([&] { return fin.has_value() && !FC::ActionEnCours; }, 0.02)) << JournalServeur();
    EXPECT_TRUE(*fin);
    EXPECT_EQ(DeviceEventLog::Count("social.app_request to 100002 -> accept"), 1u);
    ASSERT_EQ(server->graph().requestsOf("100002").size(), 1u);
    // The id is kept as a string because the request itself is gone from the graph after the
    // second login.
    const std::string demande = *server->graph().requestsOf("100002").begin();
    ASSERT_TRUE(pumpUntil([&] { return server->invites().receivedBy("100002").size() == 1; }, 0.02));
    EXPECT_EQ(server->invites().receivedBy("100002")[0].type, 1);
    EXPECT_EQ(server->invites().receivedBy("100002")[0].from, camille);

    // Louis logs in on his own device: his session finds Camille's request and clears it.
    ASSERT_NO_FATAL_FAILURE(SocialPlayer("device-louis", "100002"));
    const long long louisIdj = ModelJoueur::IDJoueur;
    EXPECT_NE(louisIdj, camille);
    EXPECT_TRUE(server->graph().requestsOf("100002").empty());
    std::size_t effacees = 0;
    // Each comparison adds 0 or 1, so the sum counts the requests made on that exact graph path.
    for (const auto& r : server->requests()) effacees += r.path == "graph/" + demande;
    EXPECT_EQ(effacees, 1u) << "his session deleted the very request Camille sent";
    // He asks her for lives straight away, and she finds it on her side.
    fin.reset();
    // With fin emptied first, the wait below cannot be satisfied by the earlier answer.
    FC::SendInvites(TypeInvite::TYPE_VIE, std::nullopt, "100001",
                    platform::Delegate<bool>::lambda([&](bool ok) { fin = ok; }));
    ASSERT_TRUE(pumpUntil([&] { return fin.has_value() && !FC::ActionEnCours; }, 0.02));
    EXPECT_TRUE(*fin);
    // This request stays pending, since the first player does not log in again to clear it.
    EXPECT_EQ(server->graph().requestsOf("100001").size(), 1u);
    ASSERT_TRUE(pumpUntil([&] { return server->invites().receivedBy("100001").size() == 1; }, 0.02));
    EXPECT_EQ(server->invites().receivedBy("100001")[0].type, 0);
    EXPECT_EQ(server->invites().receivedBy("100001")[0].from, louisIdj);
    EXPECT_EQ(JournalServeur().find("local-token-"), std::string::npos) << "no token in the server's log";
}

}  // namespace
}  // namespace localserver::testing
