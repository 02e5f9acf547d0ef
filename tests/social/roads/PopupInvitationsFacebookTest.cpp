// The friend picker on its own template: ticking, select-all, sending in row
// order, the close button, the new-friends entry, the rows kept on while
// scrolling and the avatars.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "app/LocaleParser.h"
#include "app/roads/NavigationFixture.h"
#include "net/ModelJoueur.h"
#include "platform/DeviceServices.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Texture.h"
#include "platform/ui/Toggle.h"
#include "social/FacebookController.h"
#include "social/FakeSocialSdk.h"
#include "social/ModelFB.h"
#include "social/PopupInvitationsFacebook.h"
#include "ui/BoutonBase.h"

namespace {

using FC = FacebookController;
using platform::ui::Input;

// Sets up a logged-in Facebook user on a fake SDK. The controller and the models keep static
// state, so it is reset both before and after each test; otherwise friends or an action under way
// would carry over.
class PopupInvitationsFacebookTest : public NavigationFixture {
protected:
    PopupInvitationsFacebookTest() {
        FC::ResetForTesting();
        ModelFB::Reset();
        ModelJoueur::Init();
        platform::DeviceServices::Set s;
        s.social = sdk;
        platform::DeviceServices::Install(s);
        LocaleParser::SetLocale({}, "");
        PopupInvitationsFacebook::Register();
        ScreenLoader::HideLoader(false);
        // The session is described twice, in the fake SDK and in the controller's own statics, and
        // the two must agree: the same permissions are copied from one to the other.
        sdk->initialised = sdk->loggedIn = true;
        sdk->granted = {"public_profile", "user_friends"};
        FC::initComplete = FC::IsConnected = true;
        FC::grantedPermissions = sdk->granted;
        FC::FB_ID = "100001";
        ModelJoueur::IsFBuser = true;
    }
    ~PopupInvitationsFacebookTest() override {
        PopUpsManager::CloseAllPopUp();
        FC::ResetForTesting();
        ModelFB::Reset();
        platform::DeviceServices::Reset();
        ModelJoueur::Init();
    }
    // Fills both friend lists in the same order, replacing what they held. Friend i has the id
    // 200000 + i and the name "Ami i", so amis(3) gives 200000 to 200002.
    void amis(int n) {
        FC::Friends.emplace();
        FC::FriendsIDs.emplace();
        for (int i = 0; i < n; ++i) {
            auto a = std::make_shared<AmiFB>();
            a->idfb = std::to_string(200000 + i);
            a->nom = "Ami " + std::to_string(i);
            FC::Friends->push_back(a);
            FC::FriendsIDs->push_back(a->idfb);
        }
    }
    // The comeback flow asks no filter: the picker opens once the guard has passed.
    void ouvrir(bool nouveaux) {
        // nouveaux decides whether the new-friends entry takes row 0. The final result of the
        // invitation lands in fins: true after an answered request, false when the picker closes
        // without sending.
        FC::InviteAmis(TypeInvite::TYPE_REACTIVATION, std::nullopt, true, nouveaux,
                       platform::Delegate<bool>::lambda([this](bool ok) { fins.push_back(ok); }));
        run(0.8);
        // An ASSERT in a helper only leaves the helper, so a failed opening leaves popup null or,
        // on a second opening, as it was.
        ASSERT_EQ(kindAffiche(), KindOfPopup::InvitationFacebook);
        popup = dynamic_cast<PopupInvitationsFacebook*>(PopUpsManager::ActifPopUpPortrait.get());
        ASSERT_NE(popup, nullptr);
    }
    void taper(platform::GameObject& o) {
        Input::tap(Input::screenPointOf(o));
        frames(2);
    }
    // at() throws on a row that does not exist instead of reading past the list.
    InviteFacebookItem& rangee(std::size_t i) { return *popup->list_items.at(i); }
    std::shared_ptr<FakeSocialSdk> sdk = std::make_shared<FakeSocialSdk>();
    PopupInvitationsFacebook* popup = nullptr;
    std::vector<bool> fins;
};

TEST_F(PopupInvitationsFacebookTest, TickingEnablesSendAndSendsTheTickedIdsAfterTheClose) {
    amis(4);
    ouvrir(true);
    // Four friends and the new-friends entry make five rows. The entry is row 0, so friend i
    // stands on row i + 1: row 2 is "Ami 1", with the id 200001.
    ASSERT_EQ(popup->list_items.size(), 5u);
    EXPECT_FALSE(popup->boutonEnvoyer->enabled()) << "nothing ticked yet";
    EXPECT_TRUE(popup->boutonSelectAll->enabled());
    EXPECT_TRUE(popup->boutonClose->activeSelf());
    EXPECT_FALSE(rangee(0).Selected()) << "the new-friends entry is never selected";
    EXPECT_EQ(rangee(2).texte->text(), "Ami 1");
    // A tap on the row ticks it, a second one unticks it; the box itself ticks too.
    taper(rangee(3).gameObject());
    EXPECT_TRUE(rangee(3).Selected());
    EXPECT_TRUE(popup->boutonEnvoyer->enabled());
    taper(rangee(3).gameObject());
    EXPECT_FALSE(rangee(3).Selected());
    EXPECT_FALSE(popup->boutonEnvoyer->enabled());
    // Row 4 is ticked before row 2 on purpose: the request must still list 200001 before 200003,
    // which shows that the ids follow the rows and not the order of the taps.
    taper(rangee(4).chkbox->gameObject());
    taper(rangee(2).gameObject());
    EXPECT_TRUE(rangee(4).Selected() && rangee(2).Selected());
    taper(popup->boutonEnvoyer->gameObject());
    EXPECT_TRUE(sdk->appRequests.empty()) << "the ids leave once the picker has closed";
    run(1);
    EXPECT_EQ(kindAffiche(), KindOfPopup::Vide);
    ASSERT_EQ(sdk->appRequests.size(), 1u);
    EXPECT_EQ(sdk->appRequests.front().request.to, (std::vector<std::string>{"200001", "200003"})) << "row order";
    sdk->answerAppRequest(R"({"did_complete":true,"to":["200001","200003"]})");
    EXPECT_EQ(fins, (std::vector<bool>{true}));
}

TEST_F(PopupInvitationsFacebookTest, SelectAllThenSendGivesEveryIdInRowOrder) {
    amis(3);
    ouvrir(true);
    taper(popup->boutonSelectAll->gameObject());
    // Select-all goes off only when every row counts as selected. With the entry on row 0 that
    // never happens, even with the three friends ticked; the opening without the entry below shows
    // the other case.
    EXPECT_TRUE(popup->boutonSelectAll->enabled()) << "the new-friends entry is never counted as selected";
    EXPECT_TRUE(popup->boutonEnvoyer->enabled());
    // Called directly, because a second tap could be stopped by the button itself; here the
    // pop-up's own guard has to keep it to one request.
    popup->EnvoyerInvites();
    popup->EnvoyerInvites();  // a second answer of the same opening is ignored
    run(1);
    ASSERT_EQ(sdk->appRequests.size(), 1u);
    EXPECT_EQ(sdk->appRequests.front().request.to, (std::vector<std::string>{"200000", "200001", "200002"}));

    // Without the entry, everything ticked leaves select-all with nothing to do.
    sdk->answerAppRequest(R"({"did_complete":true})");
    PopUpsManager::CloseAllPopUp();
    run(0.1);
    ouvrir(false);
    popup->SelectAll();
    EXPECT_FALSE(popup->boutonSelectAll->enabled());
}

TEST_F(PopupInvitationsFacebookTest, TheCloseButtonSendsNothing) {
    amis(3);
    ouvrir(true);
    // Everything is ticked before the close, so an empty request list shows that closing drops the
    // selection rather than that there was nothing to send.
    popup->SelectAll();
    taper(*popup->boutonClose);
    run(1);
    EXPECT_EQ(kindAffiche(), KindOfPopup::Vide);
    EXPECT_TRUE(sdk->appRequests.empty());
    EXPECT_EQ(fins, (std::vector<bool>{false}));
    EXPECT_FALSE(FC::ActionEnCours);
}

TEST_F(PopupInvitationsFacebookTest, TheNewFriendsEntryOpensTheSdkDialogAfterTheClose) {
    amis(2);
    ouvrir(true);
    EXPECT_TRUE(rangee(0).modeInvite->activeSelf());
    EXPECT_FALSE(rangee(0).modeItem->activeSelf());
    taper(rangee(0).invite_bouton->gameObject());
    EXPECT_TRUE(sdk->appRequests.empty());
    run(1);
    ASSERT_EQ(sdk->appRequests.size(), 1u);
    // This request names a filter and no recipients, the reverse of the one sent from ticked rows:
    // the choice of friends is left to the SDK's dialog.
    EXPECT_EQ(sdk->appRequests.front().request.filter, "app_non_users");
    EXPECT_TRUE(sdk->appRequests.front().request.to.empty());
    sdk->answerAppRequest(R"({"did_complete":true,"to":["300000"]})");
    EXPECT_EQ(fins, (std::vector<bool>{true}));
}

TEST_F(PopupInvitationsFacebookTest, ScrollingKeepsOnlyTheRowsNearTheViewOn) {
    amis(50);
    ouvrir(false);
    ASSERT_EQ(popup->list_items.size(), 50u);
    // Each row is 100 high and the content has 200 more, so 50 rows give 5200. Row 2 is centred at
    // -(2 * 100 + 50) = -250.
    EXPECT_FLOAT_EQ(popup->conteneur->sizeDelta().y, 50 * 100 + 200);
    EXPECT_FLOAT_EQ(platform::ui::RectTransform::of(rangee(2).gameObject()).anchoredPosition().y, -250);
    struct Cas {
        float position;
        int premier, dernier;  // the rows on after the scroll
        std::set<int> eteintes;
    };
    auto de = [](int a, int b) {
        std::set<int> s;
        for (int i = a; i <= b; ++i) s.insert(i);
        return s;
    };
    // The expected rows follow the position divided by 100, cut toward zero: from the quotient - 3
    // to the quotient + 16, both held within 0 to 49. For 1000 the quotient is 10, which gives 7
    // to 26; for -150 it is -1, which gives 0 to 15; for 90000 both ends are held at 49.
    const Cas cas[] = {
        {4000, 37, 49, de(0, 36)},
        {4099, 37, 49, de(0, 36)},  // same quotient: nothing changes
        {1000, 7, 26, [&] {
             auto s = de(0, 6);
             s.merge(de(27, 49));
             return s;
         }()},
        {-150, 0, 15, de(16, 49)},  // pulled down past the top: the quotient is -1
        {90000, 49, 49, de(0, 48)},
    };
    // The cases share one pop-up and their order counts: each scroll starts from the rows the
    // previous one left on, so rows must be switched off as well as on, and 4099 repeats the
    // quotient of 4000.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.position);
        popup->conteneur->setAnchoredPosition({0, c.position});
        popup->onScrollList({});
        EXPECT_EQ(popup->_startActu, c.premier);
        EXPECT_EQ(popup->_endActu, c.dernier);
        for (int i = 0; i < 50; ++i)
            EXPECT_EQ(rangee(static_cast<std::size_t>(i)).isActive, !c.eteintes.contains(i)) << i;
    }
}

TEST_F(PopupInvitationsFacebookTest, AvatarsNamesAndTheRowsLetGoOnClose) {
    amis(3);
    auto& liste = *FC::Friends;
    // The three friends cover one case each, and they are changed before the opening because the
    // rows are built from them then.
    liste[0]->texture = platform::ui::Texture::create(8, 8, "avatar");  // loaded already
    liste[1]->url_image.clear();                                          // no picture
    liste[2]->nom = "<b>Zoé</b>";
    ouvrir(false);
    EXPECT_FALSE(rangee(0).loading->activeSelf());
    ASSERT_TRUE(rangee(0).image->sprite());
    EXPECT_EQ(rangee(0).image->sprite()->texture(), liste[0]->texture);
    EXPECT_FALSE(rangee(1).loading->activeSelf());
    EXPECT_EQ(rangee(1).image->color().a, 0) << "no picture shows";
    EXPECT_EQ(rangee(2).texte->text().find('<'), std::string::npos) << "a name opens no tag";
    run(0.5);
    EXPECT_GT(rangee(0).image->color().a, 0.9f) << "the picture fades in";

    PopUpsManager::CloseAllPopUp();
    run(0.5);
    EXPECT_TRUE(popup->list_items.empty());
    // The friend in the list still holds the texture, so its destroyed state can be read after the
    // row is gone.
    EXPECT_TRUE(liste[0]->texture->destroyed()) << "the picture goes with its row";
    EXPECT_EQ(fins, (std::vector<bool>{false}));
}

}  // namespace
