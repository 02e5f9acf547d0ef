// The hub's two side buttons: asking friends for tokens runs the token picker
// flow (players and non-players, the server's filter for tokens), and the
// help opens its pop-up through the one pop-up manager.
#include <gtest/gtest.h>

#include <memory>

#include "app/DataPopUp_Dialog.h"
#include "app/LocaleParser.h"
#include "app/roads/NavigationFixture.h"
#include "app/PopUpTemplates.h"
#include "net/ModelJoueur.h"
#include "net/PHP_Social_FiltreInvite.h"
#include "platform/DeviceServices.h"
#include "social/DataPopup_AideSocial.h"
#include "social/FacebookController.h"
#include "social/FakeSocialSdk.h"
#include "support/DialogTaps.h"
#include "social/ModelFB.h"
#include "social/ModelSocial.h"
#include "social/SocialController.h"

namespace {

using FC = FacebookController;

class SocialHubButtonsTest : public NavigationFixture {
protected:
    // The resets come first, because they would wipe the connected state written after them. sdk
    // already exists here: its default initialiser runs before the constructor's body.
    SocialHubButtonsTest() {
        FC::ResetForTesting();
        ModelFB::Reset();
        ModelJoueur::Init();
        platform::DeviceServices::Set s;
        s.social = sdk;
        platform::DeviceServices::Install(s);
        sdk->initialised = sdk->loggedIn = true;
        // The fake SDK and the controller get the same permissions, so neither side sees one that
        // the other lacks.
        sdk->granted = {"public_profile", "user_friends"};
        FC::initComplete = FC::IsConnected = true;
        FC::grantedPermissions = sdk->granted;
        FC::FB_ID = "100001";
        ModelJoueur::IsFBuser = true;
        // Both lists are created before the loop reaches into them with an arrow. The loop then
        // fills them in step, so entry i of FriendsIDs is the id of entry i of Friends: 300000,
        // 300001, 300002.
        FC::Friends.emplace();
        FC::FriendsIDs.emplace();
        for (int i = 0; i < 3; ++i) {
            auto a = std::make_shared<AmiFB>();
            a->idfb = std::to_string(300000 + i);
            FC::Friends->push_back(a);
            FC::FriendsIDs->push_back(a->idfb);
        }
    }
    // The controller, the models and the installed services are static state that outlives the
    // fixture, so they are put back for the next test.
    ~SocialHubButtonsTest() override {
        FC::ResetForTesting();
        ModelFB::Reset();
        platform::DeviceServices::Reset();
        ModelJoueur::Init();
        ModelSocial::SetNbJetons(0);
    }
    // Counts by class, not by action number: the cast gives null for any other request, and the
    // comparison then adds 0 instead of 1.
    std::size_t filtres() const {
        std::size_t n = 0;
        for (const auto& r : remis) n += std::dynamic_pointer_cast<PHP_Social_FiltreInvite>(r) != nullptr;
        return n;
    }
    std::shared_ptr<FakeSocialSdk> sdk = std::make_shared<FakeSocialSdk>();
};

TEST_F(SocialHubButtonsTest, AskingForTokensRunsTheTokenPicker) {
    SocialController::AfficheDemandeJetons();
    EXPECT_TRUE(FC::ActionEnCours);
    // One SOCIAL request and one filter request together show that the picker asked the server
    // once, through the filter. A second request would break the count even if the first was
    // right.
    ASSERT_EQ(nb(ActionsServeur::SOCIAL), 1u);
    EXPECT_EQ(filtres(), 1u) << "the server's filter for tokens";
    EXPECT_EQ(nb(ActionsServeur::FB_VIE), 0u);
}

// The no-token dialog's one button is the same road.
TEST_F(SocialHubButtonsTest, TheNoTokenDialogAsksFriendsForTokens) {
    montrer(Scenes::Social);  // the hub is on screen: the loading screen is down
    ModelSocial::SetNbJetons(0);
    SocialController::_showNoMoreJetons();
    run(0.6);
    auto d = std::dynamic_pointer_cast<DataPopUp_Dialog>(PopUpsManager::ActualPopUp_Data);
    // Read from left to right: no dialog, then no button list, then the wrong number of buttons.
    // Each test guards the dereference after it.
    ASSERT_TRUE(d && d->boutons && d->boutons->size() == 1u);
    EXPECT_FALSE(d->showClose);
    // Button 0 is the only one. The lambda lets the helper advance the game one frame at a time
    // while it taps.
    ASSERT_TRUE(testing_support::tapDialogButton(0, [this] { frames(1); }));
    run(1);
    EXPECT_EQ(nb(ActionsServeur::SOCIAL), 1u);
    EXPECT_EQ(filtres(), 1u);
}

TEST_F(SocialHubButtonsTest, TheHelpOpensItsPopUpOrNothingUntilItsKindIsShown) {
    // A build where nobody shows the help's kind: the manager refuses it and nothing opens.
    PopUpTemplates::Reset();
    // The same call is made twice in this test, and only the registration between them differs.
    // The refusal has to be checked first, while the templates are still empty.
    SocialController::AfficheAideSocial();
    run(0.6);
    EXPECT_FALSE(PopUpsManager::ActualPopUp_Data);

    // The template is filed under the kind that the help's data carries in its ID, checked below.
    // That match is what lets the second call open.
    PopUpTemplates::Register(KindOfPopup::Social_Aide, ShellTemplates::DIALOGUE,
                             [](platform::GameObject& r) { ShellTemplates::BuildDialogue(r, false); });
    SocialController::AfficheAideSocial();
    run(0.6);
    // The cast is null for a dialog of another type as well as for no pop-up, so the assertion
    // covers both before the fields are read.
    auto aide = std::dynamic_pointer_cast<DataPopup_AideSocial>(PopUpsManager::ActualPopUp_Data);
    ASSERT_TRUE(aide);
    EXPECT_EQ(aide->ID, KindOfPopup::Social_Aide);
    EXPECT_TRUE(aide->showClose);
    EXPECT_TRUE(aide->closeWithOverlay);
}

}  // namespace
