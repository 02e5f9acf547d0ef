// App requests: the picker flow, direct sends and their queue, the reports.
#include <gtest/gtest.h>

#include <memory>

#include "app/LocaleParser.h"
#include "app/roads/NavigationFixture.h"
#include "net/ModelJoueur.h"
#include "net/ModelTexte.h"
#include "net/PHP_Reactivation_Invite.h"
#include "net/PHP_Social_Invite.h"
#include "net/PHP_Vie_Invite.h"
#include "net/SharedObjects.h"
#include "platform/Clock.h"
#include "platform/DeviceServices.h"
#include "social/DataPopup_InvitationsFacebook.h"
#include "social/FacebookController.h"
#include "social/FakeSocialSdk.h"
#include "support/DialogTaps.h"
#include "social/ModelFB.h"

namespace {

using FC = FacebookController;
using B = platform::Delegate<bool>;

// What a text id gives under the empty locale, so the tests compare ids and not wording.
std::string nd(int id) { return "NOT DEFINED " + std::to_string(id); }

class FacebookInvitesTest : public NavigationFixture {
protected:
    // Puts the static state in order before the flows run: controller and model reset, fake SDK
    // installed, empty locale, then a connected player. The SDK and the controller are both given
    // the same permissions, so neither side contradicts the other.
    FacebookInvitesTest() {
        FC::ResetForTesting();
        ModelFB::Reset();
        ModelJoueur::Init();
        platform::DeviceServices::Set s;
        s.social = sdk;
        platform::DeviceServices::Install(s);
        LocaleParser::SetLocale({}, "");
        // The picker shows on the dialog's template here; its own view has its tests.
        PopUpTemplates::Register(KindOfPopup::InvitationFacebook, ShellTemplates::DIALOGUE,
                                 [](platform::GameObject& r) { ShellTemplates::BuildDialogue(r, false); });
        sdk->initialised = sdk->loggedIn = true;
        // The friends permission is granted from the start, so the picker flow is not held up by a
        // request for it.
        sdk->granted = {"public_profile", "user_friends"};
        FC::initComplete = FC::IsConnected = true;
        FC::grantedPermissions = sdk->granted;
        FC::FB_ID = "100001";
        ModelJoueur::IsFBuser = true;
    }
    ~FacebookInvitesTest() override {
        FC::ResetForTesting();
        ModelFB::Reset();
        platform::DeviceServices::Reset();
        LocaleParser::SetLocale({}, "");
        ModelJoueur::Init();
    }
    // Fills the two parallel lists with n friends numbered from 200000: amis(3) gives 200000,
    // 200001 and 200002. The lists are emplaced anew, so a second call replaces the friends and
    // does not add to them. The six digits matter, since shorter ids can be dropped or go
    // unreported when sent.
    void amis(int n) {
        FC::Friends.emplace();
        FC::FriendsIDs.emplace();
        for (int i = 0; i < n; ++i) {
            auto a = std::make_shared<AmiFB>();
            a->idfb = std::to_string(200000 + i);
            FC::Friends->push_back(a);
            FC::FriendsIDs->push_back(a->idfb);
        }
    }
    B note() {
        return B::lambda([this](bool ok) { fins.push_back(ok); });
    }
    // Gives null when nothing is shown or when the pop-up shown is of another kind, so callers
    // assert on it before use.
    std::shared_ptr<DataPopup_InvitationsFacebook> picker() {
        return std::dynamic_pointer_cast<DataPopup_InvitationsFacebook>(PopUpsManager::ActualPopUp_Data);
    }
    // Collects the ids carried by the reports of type T, in the order they were handed to the
    // server layer. Reports of other types are skipped, so a test sees only the kind of invite it
    // sent.
    template <class T>
    std::vector<std::string> rapports() {
        std::vector<std::string> v;
        for (const auto& r : remis)
            if (auto p = std::dynamic_pointer_cast<T>(r)) v.push_back(p->invite_recu);
        return v;
    }
    std::shared_ptr<FakeSocialSdk> sdk = std::make_shared<FakeSocialSdk>();
    std::vector<bool> fins;
};

TEST_F(FacebookInvitesTest, PickerListAndItsDialogs) {
    struct Cas {
        const char* nom;
        int nbAmis;
        int nbFiltres;
        bool nouveaux;
        std::size_t entrees;  // 0: a dialog instead of the picker
        std::string titre, texte;
    };
    // The picker stops at 50 entries, and the new-friends entry counts as one of them: 120 friends
    // give 49 friends plus that entry, or 50 friends without it. With three of five filtered, two
    // friends and the entry make 3.
    const Cas cas[] = {
        {"120 friends with the new-friends entry", 120, 0, true, 50, "", ""},
        {"120 friends without it", 120, 0, false, 50, "", ""},
        {"three of five filtered", 5, 3, true, 3, "", ""},
        {"all filtered", 4, 4, true, 0, nd(1647), nd(ModelTexte::POPUP_FB_INVITE_NO_MORE)},
        {"no friend plays", 0, 0, true, 0, nd(2387), nd(2388)},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // The picker cases leave their flow unanswered, so it is dropped here; otherwise the next
        // invite would find an action still under way.
        FC::OnResetGame();
        PopUpsManager::CloseAllPopUp();
        run(0.1);
        // Cleared so that the count of one below covers this case alone.
        remis.clear();
        amis(c.nbAmis);
        ModelFB::inviteFilter.clear();
        FC::InviteAmis(TypeInvite::TYPE_VIE, std::nullopt, true, c.nouveaux, {});
        EXPECT_TRUE(FC::ActionEnCours);
        ASSERT_EQ(nb(ActionsServeur::FB_VIE), 1u) << "the lives filter is asked";
        // The ids are put in the filter after the request and before its reply, because the list
        // is built when the reply comes. For the third case they are 200000 to 200002.
        for (int i = 0; i < c.nbFiltres; ++i) ModelFB::inviteFilter.push_back(std::to_string(200000 + i));
        repondre();
        run(0.1);
        if (c.entrees) {
            auto p = picker();
            ASSERT_TRUE(p);
            ASSERT_EQ(p->liste_amis.size(), c.entrees);
            // A null entry at the head stands for new friends, so code that walks the list must
            // test for null before reading an id.
            EXPECT_EQ(p->liste_amis[0] == nullptr, c.nouveaux);
            // The first real friend comes after the null entry when there is one. With three
            // filtered it is 200003, which shows that the order of the friends is kept.
            const auto& premier = p->liste_amis[c.nouveaux ? 1 : 0];
            EXPECT_EQ(premier->idfb, std::to_string(200000 + c.nbFiltres)) << "the filtered ones are left out";
            EXPECT_EQ(p->titre, nd(1647));
        } else {
            auto d = std::dynamic_pointer_cast<DataPopUp_Dialog>(PopUpsManager::ActualPopUp_Data);
            ASSERT_TRUE(d && d->boutons && d->boutons->size() == 2u);
            EXPECT_EQ(d->titre.value_or(""), c.titre);
            EXPECT_EQ(texteAffiche(), c.texte);
            // Both empty lists show a two-button dialog, but they differ in text and in what is
            // tried here: the close when everyone is filtered, the invite when no friend plays.
            if (c.nbAmis > 0) {
                ASSERT_TRUE(testing_support::tapDialogButton(1, [this] { frames(1); }));  // close: nothing sent
                run(1);
                EXPECT_FALSE(FC::ActionEnCours);
                EXPECT_TRUE(sdk->appRequests.empty());
            } else {
                // Invite: the new-friends dialog opens and the flow waits for its answer.
                ASSERT_TRUE(testing_support::tapDialogButton(0, [this] { frames(1); }));
                run(1);
                // The dialog closes as its button is tapped, and that close must not be taken for
                // the end of the flow, which now belongs to the SDK's request.
                EXPECT_EQ(sdk->appRequests.size(), 1u);
                EXPECT_TRUE(FC::ActionEnCours) << "no close ended the flow under the invite";
                EXPECT_TRUE(fins.empty());
            }
        }
    }
}

TEST_F(FacebookInvitesTest, PickerSendsTheTickedIdsAndTheCloseSendsNothing) {
    amis(3);
    FC::InviteAmis(TypeInvite::TYPE_SPIN, std::nullopt, true, true, note());
    // The filter request depends on the type: spins ask through SOCIAL, lives through FB_VIE.
    ASSERT_EQ(nb(ActionsServeur::SOCIAL), 1u);
    repondre();
    run(0.1);
    auto p = picker();
    ASSERT_TRUE(p && p->SendInvites);
    // The picker hands over one comma-separated string, which is split into the list of recipients
    // for the SDK.
    p->SendInvites("200000,200002");
    ASSERT_EQ(sdk->appRequests.size(), 1u);
    EXPECT_EQ(sdk->appRequests.front().request.to, (std::vector<std::string>{"200000", "200002"}));
    EXPECT_EQ(sdk->appRequests.front().request.message, nd(1649));
    sdk->answerAppRequest(R"({"did_complete":true,"to":["200000","200002"]})");
    // The report joins the ids again with commas, taken here from the "to" list of the SDK's
    // answer.
    EXPECT_EQ(rapports<PHP_Social_Invite>(), (std::vector<std::string>{"200000,200002"}));
    EXPECT_EQ(fins, (std::vector<bool>{true}));
    // The caller is answered at once, while the count pop-up needs time to appear. Two recipients
    // select the plural text.
    run(1);
    EXPECT_EQ(texteAffiche(), nd(ModelTexte::FACEBOOK_INVITES_SENT));
    EXPECT_FALSE(FC::ActionEnCours);
    ASSERT_TRUE(SharedObjects::GetData("invitable_page"));

    // Again, closed without sending.
    PopUpsManager::CloseAllPopUp();
    run(0.1);
    FC::InviteAmis(TypeInvite::TYPE_SPIN, std::nullopt, true, true, note());
    repondre();
    run(0.1);
    ASSERT_TRUE(picker());
    // Calls the close handler directly on the data. It has to answer false by itself, since no
    // send came before it.
    PopUpsManager::ActualPopUp_Data->onClose();
    EXPECT_EQ(fins, (std::vector<bool>{true, false}));
    EXPECT_FALSE(FC::ActionEnCours);
    EXPECT_TRUE(sdk->appRequests.empty());
}

TEST_F(FacebookInvitesTest, NewFriendsDialogShowsOneSentAndReportsNothing) {
    amis(2);
    ModelFB::inviteFilter = {"200001"};
    // The third argument chooses between the picker and the SDK's own dialog; false goes straight
    // to the dialog, which is why the request exists before any frame has run.
    FC::InviteAmis(TypeInvite::TYPE_REACTIVATION, std::nullopt, false, true, note());
    EXPECT_EQ(nb(ActionsServeur::RANKING), 0u) << "no filter is asked for a comeback";
    ASSERT_EQ(sdk->appRequests.size(), 1u);
    const auto& r = sdk->appRequests.front().request;
    // No recipient is named: the player chooses in the dialog. The filter limits the choice to
    // people without the app, and the ids already in inviteFilter are excluded.
    EXPECT_TRUE(r.to.empty());
    EXPECT_EQ(r.filter, "app_non_users");
    EXPECT_EQ(r.excludeIds, (std::vector<std::string>{"200001"}));
    // The answer names nobody, so there is no id to report, though the flow still ends true. The
    // text is then the singular one.
    sdk->answerAppRequest(R"({"did_complete":true})");
    EXPECT_EQ(fins, (std::vector<bool>{true}));
    EXPECT_TRUE(rapports<PHP_Reactivation_Invite>().empty());
    run(1);
    EXPECT_EQ(texteAffiche(), nd(ModelTexte::FACEBOOK_INVITE_SENT));
}

TEST_F(FacebookInvitesTest, SendInvitesFiltersIdsAndReportsAboveFiveCharacters) {
    struct Cas {
        const char* nom;
        std::string liste;
        std::vector<std::string> envoyes;  // empty: no dialog
        std::string reponse;
        bool fin;
        std::vector<std::string> rapport;
    };
    // Ids of fewer than five characters or with anything but digits are dropped, and an empty
    // remainder ends true without a dialog. An answer counts as sent when it is complete or names
    // recipients. The report uses "to" when the answer has it, and otherwise the ids requested.
    // "12345" is long enough to be sent, but its report needs more than five characters.
    const Cas cas[] = {
        {"short ids dropped", "123,45,1234567890", {"1234567890"}, R"({"did_complete":true})", true, {"1234567890"}},
        {"only short ids", "123,45", {}, "", true, {}},
        {"ids that are not digits never leave", "12/../me,9999x99", {}, "", true, {}},
        {"cancel", "1234567890", {"1234567890"}, R"({"cancelled":true})", false, {}},
        {"did_complete false without to", "1234567890", {"1234567890"}, R"({"did_complete":false})", false, {}},
        {"to counts as sent", "1234567890,2234567890", {"1234567890", "2234567890"},
         R"({"did_complete":false,"to":["2234567890"]})", true, {"2234567890"}},
        {"a report of five characters is not sent", "12345", {"12345"}, R"({"did_complete":true})", true, {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // The server requests, answers and pop-ups of the former case are removed, since the
        // checks below compare whole lists.
        remis.clear();
        fins.clear();
        PopUpsManager::CloseAllPopUp();
        run(0.1);
        FC::SendInvites(TypeInvite::TYPE_VIE, std::nullopt, c.liste, note());
        if (c.envoyes.empty()) {
            EXPECT_TRUE(sdk->appRequests.empty());
        } else {
            ASSERT_EQ(sdk->appRequests.size(), 1u);
            EXPECT_EQ(sdk->appRequests.front().request.to, c.envoyes);
            EXPECT_TRUE(FC::ActionEnCours);
            sdk->answerAppRequest(c.reponse);
        }
        // Exactly one answer per send, already there before any frame has run, with or without a
        // dialog.
        EXPECT_EQ(fins, (std::vector<bool>{c.fin}));
        EXPECT_EQ(rapports<PHP_Vie_Invite>(), c.rapport);
        EXPECT_FALSE(FC::ActionEnCours);
        run(1);
        if (!c.fin || c.envoyes.empty()) { EXPECT_EQ(kindAffiche(), KindOfPopup::Vide) << "no count is shown"; }
    }
}

TEST_F(FacebookInvitesTest, TwoSendsInARowAnswerInOrder) {
    std::vector<std::string> ordre;
    // Each completion writes its own letter and result, so the list shows both the order and that
    // the answers were not swapped: "a0" is the first send refused.
    FC::SendInvites(TypeInvite::TYPE_VIE, std::nullopt, "1111111111",
                    B::lambda([&](bool ok) { ordre.push_back(std::string("a") + (ok ? "1" : "0")); }));
    FC::SendInvites(TypeInvite::TYPE_SPIN, std::nullopt, "2222222222,3333333333",
                    B::lambda([&](bool ok) { ordre.push_back(std::string("b") + (ok ? "1" : "0")); }));
    ASSERT_EQ(sdk->appRequests.size(), 1u) << "the second waits";
    // Cancelling the first must not drop the second. Its request is opened during this call, so
    // the front of the list is already the new one.
    sdk->answerAppRequest(R"({"cancelled":true})");
    EXPECT_TRUE(FC::ActionEnCours) << "the queued one is being sent";
    ASSERT_EQ(sdk->appRequests.size(), 1u);
    EXPECT_EQ(sdk->appRequests.front().request.to, (std::vector<std::string>{"2222222222", "3333333333"}));
    sdk->answerAppRequest(R"({"did_complete":true})");
    EXPECT_EQ(ordre, (std::vector<std::string>{"a0", "b1"}));
    // Only the second send reports; the cancelled one leaves no trace here.
    EXPECT_EQ(rapports<PHP_Social_Invite>(), (std::vector<std::string>{"2222222222,3333333333"}));
    EXPECT_FALSE(FC::ActionEnCours);
}

TEST_F(FacebookInvitesTest, ASendUnderTheNewFriendsDialogWaitsAndAResetDropsEverything) {
    amis(1);
    FC::InviteAmis(TypeInvite::TYPE_REACTIVATION, std::nullopt, false, true, note());
    ASSERT_EQ(sdk->appRequests.size(), 1u);
    // The direct send shares the queue with the invite dialog. The SDK has one dialog at a time,
    // and opening a second would mix up their answers.
    FC::SendInvites(TypeInvite::TYPE_REACTIVATION, std::nullopt, "4444444444", note());
    EXPECT_EQ(sdk->appRequests.size(), 1u) << "waits for the open dialog";
    sdk->answerAppRequest(R"({"did_complete":true})");
    ASSERT_EQ(sdk->appRequests.size(), 1u);
    EXPECT_EQ(sdk->appRequests.front().request.to, (std::vector<std::string>{"4444444444"}));
    // Now one request is open and another is queued, so the reset has to deal with both.
    FC::SendInvites(TypeInvite::TYPE_VIE, std::nullopt, "5555555555", note());
    FC::OnResetGame();
    sdk->answerAppRequest(R"({"did_complete":true})");  // the answer after the reset
    // The single true comes from the new-friends dialog. Neither 4444444444 nor 5555555555 answers
    // its caller, so code that waits for a completion must not count on one across a reset.
    EXPECT_EQ(fins, (std::vector<bool>{true})) << "nothing answers after a reset";
    EXPECT_TRUE(sdk->appRequests.empty());
    EXPECT_FALSE(FC::ActionEnCours);
    // The reset must clear the busy state as well as the queue, or this send would wait behind a
    // request that no longer exists.
    FC::SendInvites(TypeInvite::TYPE_VIE, std::nullopt, "6666666666", note());
    EXPECT_EQ(sdk->appRequests.size(), 1u) << "a new send is not blocked";
}

TEST(ModelFBRequestTest, TypesAndReferences) {
    EXPECT_EQ(ModelFBRequest::TypeToString(TypeInvite::TYPE_VIE), "invite_vie");
    EXPECT_EQ(ModelFBRequest::TypeToString(TypeInvite::TYPE_SPIN), "invite_spin");
    EXPECT_EQ(ModelFBRequest::TypeToString(TypeInvite::TYPE_REACTIVATION), "invite_reactivation");
    // A value outside the enum is not rejected: 7 gives the unknown reference and falls back to
    // type 2.
    const auto autre = ModelFBRequest::fromType(static_cast<TypeInvite>(7));
    EXPECT_EQ(autre.reference, "invite_inconnue");
    EXPECT_EQ(autre.type, 2);
}

}  // namespace

namespace {

TEST_F(FacebookInvitesTest, AForcedCloseOfThePickerEndsTheFlowWithNothingSent) {
    amis(3);
    FC::InviteAmis(TypeInvite::TYPE_VIE, std::nullopt, true, true, note());
    repondre();
    run(0.1);
    ASSERT_TRUE(picker());
    // The close goes through the pop-up manager, not through the picker's own button, and the flow
    // must still end with one false.
    PopUpsManager::CloseAllPopUp();
    run(1);
    EXPECT_EQ(fins, (std::vector<bool>{false}));
    EXPECT_FALSE(FC::ActionEnCours);
    EXPECT_TRUE(sdk->appRequests.empty());
    // The next flow is not blocked.
    FC::InviteAmis(TypeInvite::TYPE_VIE, std::nullopt, true, true, note());
    // The first request is still in the list, so two means that the second flow really asked for
    // its filter.
    EXPECT_EQ(nb(ActionsServeur::FB_VIE), 2u);
}

}  // namespace
