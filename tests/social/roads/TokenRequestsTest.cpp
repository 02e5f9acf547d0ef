// The hub's token pop-ups on a manual clock: friends' requests answered one
// per opening (or waiting behind the countdown), the tokens friends sent
// collected, the gains and the share offer that follow, and the help's pay table.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/AnimeGainBonus.h"
#include "app/LocaleParser.h"
#include "app/roads/NavigationFixture.h"
#include "app/TextesHorsLigne.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "net/PHP_Social_EnvoiJeton.h"
#include "net/PHP_Social_RecevoirJeton.h"
#include "platform/Clock.h"
#include "platform/DeviceServices.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "social/AideSocialItem.h"
#include "social/FacebookController.h"
#include "social/FakeSocialSdk.h"
#include "social/ModelFB.h"
#include "social/ModelParamsSpin.h"
#include "social/ModelSocial.h"
#include "social/PopupAideSocial.h"
#include "social/PopupDemandesJetons.h"
#include "social/PopupJetonsRecus.h"
#include "social/SocialController.h"
#include "social/SocialVue.h"
#include "support/DialogTaps.h"
#include "ui/BoutonBase.h"
#include "ui/Timer.h"

namespace {

using FC = FacebookController;
using SC = SocialController;
// The tests cast this second to 32 bits when they build next_reponse. It fits: 1,800,000,000 is
// below the limit of 2,147,483,647, with room for offsets of a few minutes on either side.
constexpr std::int64_t kMaintenant = 1'800'000'000;

// The hub screen as the controller sees it: only its refreshes count here.
struct VueHub : SocialVue {
    // Opening a pop-up may already have refreshed the view, so tests note this count just before
    // the reply and expect exactly one more afterwards.
    int refreshs = 0;
    void UpdateView() override { ++refreshs; }
    void DisableBoutons() override {}
    void EnableBoutons() override {}
    void SetChampis(std::int32_t) override {}
    void SetGems(std::int32_t) override {}
    void SetJetons(std::int32_t) override {}
    void SetTirelire(std::int32_t) override {}
    void StartRouleaux() override {}
    void StopRouleaux(std::int32_t, std::int32_t, std::int32_t) override {}
    void StartGain(const std::vector<std::int32_t>&, const std::string&, std::int32_t, platform::Delegate<std::int32_t>,
                   bool, std::int32_t) override {}
    void Reset() override {}
};

// Sets up a logged-in player with four friends over a fake social SDK and a view that draws
// nothing. Nearly all the state under test is static, so the constructor clears it before filling
// it and the destructor clears it again; a new static used by these flows needs a reset in both.
// Tests then follow one pattern: fill ModelSocial, trigger the controller, run frames for the
// animation, tap, and deliver the reply with repondre().
class TokenRequestsTest : public NavigationFixture {
protected:
    TokenRequestsTest() : horloge(kMaintenant) {
        FC::ResetForTesting();
        ModelFB::Reset();
        ModelSocial::Reset();
        ModelParamsSpin::params_spin.clear();
        AnimeGainBonus::ResetForTesting();
        ModelPrincipal::_deltaTime = 0;
        platform::DeviceServices::Set s;
        // The fixture keeps its own reference to the fake, so a test can still read what the code
        // asked of it, such as sdk->graphs.
        s.social = sdk;
        platform::DeviceServices::Install(s);
        // No login flow runs here. The logged-in state is written by hand on both sides, the fake
        // SDK and the controller's static fields, and the two must agree.
        sdk->initialised = sdk->loggedIn = true;
        sdk->granted = {"public_profile", "user_friends"};
        FC::initComplete = FC::IsConnected = true;
        FC::grantedPermissions = sdk->granted;
        FC::FB_ID = "100001";
        FC::Friends.emplace();
        FC::FriendsIDs.emplace();
        // The identifiers run from 300001 upward because ouvrirDemandes builds the same ones by
        // number. The third name carries markup on purpose, for the test on plain-text names.
        for (const auto& [id, nom] : std::vector<std::pair<std::string, std::string>>{
                 {"300001", "Alice Martin"}, {"300002", "Bruno Petit"}, {"300003", "<b>Chloe</b>"}, {"300004", "Denis Roy"}}) {
            auto a = std::make_shared<AmiFB>(id, nom, "", "female", false, false);
            FC::Friends->push_back(a);
            // Filled in step with Friends, so that one index means the same friend in both lists.
            FC::FriendsIDs->push_back(id);
        }
        // The texts are loaded before a pop-up can open, since the tests compare titles and
        // buttons with what ModelTexte returns.
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
        PopupDemandesJetons::Register();
        PopupJetonsRecus::Register();
        PopupAideSocial::Register();
        // The full-screen gain, as the hub screen holds one.
        platform::GameObject* ecran = engine().createObject("Ecran");
        ecran->addComponent<platform::ui::Canvas>();
        AnimeGainBonus::Instancier(ecran);
        frames(1);
        // The pop-ups open over the hub, already up: the loader has gone.
        ScreenLoader::HideLoader(false);
        SC::Init(&vue, vivant);
    }
    ~TokenRequestsTest() override {
        // The controller was given a raw pointer to vue. Members are destroyed only after this
        // body ends, so the controller lets go while the view still exists.
        SC::Reset();
        FC::ResetForTesting();
        ModelFB::Reset();
        ModelSocial::Reset();
        ModelParamsSpin::params_spin.clear();
        AnimeGainBonus::ResetForTesting();
        platform::DeviceServices::Reset();
        LocaleParser::SetLocale({}, "");
    }

    // A tap on a button where it stands on screen, then a frame.
    void taper(const BoutonBase& b) {
        // Going through the screen position means that whatever lies on top receives the tap, as
        // with a finger. Nothing here waits for the pop-up to accept clicks, so callers run the
        // opening first.
        platform::ui::Input::tap(platform::ui::Input::screenPointOf(b.gameObject()));
        frames(1);
    }
    // The shown pop-up's close button, tapped once it takes clicks.
    bool fermer() {
        // The helper gives up after 600 frames by default and returns false. On success it has
        // stepped just two frames past the tap, so callers still run 0.6 s for the closing.
        return testing_support::tapPopUpClose([this] { frames(1); });
    }
    // Moves the time of day without stepping a frame. Code that watches the clock reacts in the
    // run() that follows.
    static void avancer(int secondes) { platform::Clock::advance(std::chrono::seconds(secondes)); }
    template <class P>
    static P* popup() {
        // Null means either that nothing is shown or that another kind of pop-up is, so a request
        // still waiting in the queue also gives null.
        auto* a = PopUpsManager::ActifPopUpPortrait.get();
        return a ? dynamic_cast<P*>(a) : nullptr;
    }
    // Picks the answers out of all the requests handed over, by their type and in sending order;
    // index 0 is the first answer.
    std::vector<std::shared_ptr<PHP_Social_EnvoiJeton>> reponses() const {
        std::vector<std::shared_ptr<PHP_Social_EnvoiJeton>> out;
        for (const auto& r : remis)
            if (auto e = std::dynamic_pointer_cast<PHP_Social_EnvoiJeton>(r)) out.push_back(e);
        return out;
    }
    std::size_t collectes() const {
        std::size_t n = 0;
        // The comparison adds 1 for a collect request and 0 for any other.
        for (const auto& r : remis) n += std::dynamic_pointer_cast<PHP_Social_RecevoirJeton>(r) != nullptr;
        return n;
    }
    // The requests pop-up opened by the hub's check, once shown.
    PopupDemandesJetons* ouvrirDemandes(std::int32_t dans, int nbAmis = 3) {
        // dans is the answer time in seconds from kMaintenant: -5 means it has passed, 90 that a
        // countdown is due. The list is replaced, not extended, and i = 0 gives "300001". The
        // fixture knows four friends, so a larger nbAmis would add rows without a known name.
        ModelSocial::demande_invite.clear();
        for (int i = 0; i < nbAmis; ++i) ModelSocial::demande_invite.push_back("30000" + std::to_string(i + 1));
        ModelSocial::next_reponse = static_cast<std::int32_t>(kMaintenant) + dans;
        SC::_checkDemandes();
        // Long enough for the opening to finish. If another pop-up holds the screen, the requests
        // are queued and the result is null.
        run(0.6);
        return popup<PopupDemandesJetons>();
    }
    static std::vector<bool> actifs(const PopupDemandesJetons& p) {
        std::vector<bool> out;
        // A missing row or button counts as disabled, so the result has one entry per row and can
        // be compared whole.
        for (const auto& r : p.list_items) out.push_back(r && r->bouton && r->bouton->enabled());
        return out;
    }
    static std::string texteGain() {
        auto* a = AnimeGainBonus::Instance.get();
        // No gain screen, no label and an empty label all read as "", which is what tests
        // expecting no gain compare with.
        return a && a->texteGain ? a->texteGain->text() : "";
    }

    // The first member declared here, so it outlives the others, and the destructor's resets still
    // run on the manual clock.
    platform::ScopedClock horloge;
    std::shared_ptr<FakeSocialSdk> sdk = std::make_shared<FakeSocialSdk>();
    VueHub vue;
    std::shared_ptr<int> vivant = std::make_shared<int>(0);
};

TEST_F(TokenRequestsTest, AnswerTimePassedEnablesTheRowsAndOneTapAnswersOnce) {
    auto* p = ouvrirDemandes(-5);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(SC::_hasPopupDemande);
    ASSERT_EQ(p->list_items.size(), 3u);
    EXPECT_TRUE(p->header_1->activeSelf());
    EXPECT_FALSE(p->header_2->activeSelf());
    EXPECT_EQ(actifs(*p), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(p->titre->text(), ModelTexte::GetTexte(ModelTexte::SOCIAL_DEMANDES_TITRE));
    EXPECT_EQ(p->list_items[0]->bouton->Texte()->text(), ModelTexte::GetTexte(ModelTexte::SOCIAL_DEMANDE_DONNER));
    // Rows 90 apart from 50 under the top; the content holds them and 55 more.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(platform::ui::RectTransform::of(p->list_items[i]->gameObject()).anchoredPosition().y,
                        -50.f - 90.f * static_cast<float>(i));
    // 3 * 90 + 55 gives 325, while the rows themselves sit at -50, -140 and -230.
    EXPECT_FLOAT_EQ(p->conteneur->sizeDelta().y, 3 * 90 + 55);

    // The second tap repeats the same row and the third tries another one. The first must
    // therefore lock the whole list, not just its own button, for a single answer to leave.
    taper(*p->list_items[1]->bouton);
    taper(*p->list_items[1]->bouton);
    taper(*p->list_items[0]->bouton);
    ASSERT_EQ(reponses().size(), 1u) << "one answer per opening";
    EXPECT_EQ(reponses()[0]->reponse_recu, "300002");
    EXPECT_TRUE(ScreenLoader::OverlayShown()) << "the overlay waits for the reply";
    EXPECT_EQ(actifs(*p), (std::vector<bool>{false, false, false}));
    // No reply is delivered in this test. The pop-up hides by itself after the tap, but the flag
    // has to stay set so that a check made meanwhile does not open the requests again.
    run(0.6);
    EXPECT_EQ(PopUpsManager::ActualPopUp_Data, nullptr) << "the pop-up hid";
    EXPECT_TRUE(SC::_hasPopupDemande) << "until the answer's completion";
    EXPECT_FALSE(SC::_popupDemandeDismissed);
}

TEST_F(TokenRequestsTest, AnswerTimeAheadShowsTheCountdownAndRefreshesAtItsEnd) {
    auto* p = ouvrirDemandes(90, 4);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->header_1->activeSelf());
    EXPECT_TRUE(p->header_2->activeSelf());
    EXPECT_TRUE(p->timer_2->gameObject().activeSelf());
    EXPECT_EQ(p->timer_2->TimeEnd(), kMaintenant + 90);
    EXPECT_EQ(actifs(*p), (std::vector<bool>(4, false)));
    // Four rows: 4 * 90 + 55 = 415.
    EXPECT_FLOAT_EQ(p->conteneur->sizeDelta().y, 415);
    taper(*p->list_items[0]->bouton);
    EXPECT_TRUE(reponses().empty()) << "a disabled row's button gives nothing";

    // 89 of the 90 seconds have gone, so one remains and the countdown must still show, however
    // many frames run. The next single second reaches TimeEnd exactly.
    avancer(89);
    run(1.1);
    EXPECT_TRUE(p->header_2->activeSelf());
    avancer(1);
    run(1.1);
    EXPECT_TRUE(p->header_1->activeSelf()) << "the countdown's end refreshed the pop-up";
    EXPECT_FALSE(p->header_2->activeSelf());
    EXPECT_EQ(actifs(*p), (std::vector<bool>(4, true)));
}

// Closing with the close button: refused once the answer was possible (not
// offered again this visit), or closed while waiting (offered again once the
// answer time has come).
TEST_F(TokenRequestsTest, ClosingUnansweredDismissesOnlyOnceTheAnswerTimeHasCome) {
    struct Cas {
        std::int32_t dans;
        bool rejete;
    };
    // The case at 0 pins the boundary: an answer time equal to the current second has already
    // come, so closing then counts as a refusal. With 60 the player could not have answered yet,
    // and closing refuses nothing.
    for (const Cas c : {Cas{-5, true}, Cas{0, true}, Cas{60, false}}) {
        SCOPED_TRACE(c.dans);
        // The refusal left by the previous case would keep the requests from opening, so the
        // controller starts afresh each time.
        SC::Init(&vue, vivant);
        auto* p = ouvrirDemandes(c.dans);
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(fermer());
        run(0.6);
        EXPECT_EQ(PopUpsManager::ActualPopUp_Data, nullptr);
        EXPECT_TRUE(reponses().empty());
        EXPECT_FALSE(SC::_hasPopupDemande);
        EXPECT_EQ(SC::_popupDemandeDismissed, c.rejete);
        // The next check, after the answer time.
        avancer(c.dans > 0 ? c.dans : 0);
        // For the case at 60 the clock now stands exactly on next_reponse and the requests come
        // back. For -5 and 0 the clock has not moved, and the earlier refusal is what holds them
        // off.
        SC::_checkDemandes();
        run(0.6);
        EXPECT_EQ(kindAffiche() == KindOfPopup::Social_DemandesJetons, !c.rejete);
        if (popup<PopupDemandesJetons>()) {
            ASSERT_TRUE(fermer());
            run(0.6);
        }
        // ouvrirDemandes counts from kMaintenant and not from the current clock, so the 60 seconds
        // added above must be undone before another case.
        platform::Clock::setSeconds(kMaintenant);
    }
}

TEST_F(TokenRequestsTest, TokensRisenPlayTheGainThenTheShareOffer) {
    // The gain shown is the rise in the token count across the answer: 3 before and 5 after give
    // "+ 2". The maximum of 10 leaves room for it.
    ModelSocial::SetNbJetons(3);
    ModelSocial::max_jetons = 10;
    auto* p = ouvrirDemandes(-5);
    ASSERT_NE(p, nullptr);
    taper(*p->list_items[1]->bouton);
    run(0.6);
    // The earlier count is already stored when the pop-up has hidden, before the reply changes the
    // model.
    EXPECT_EQ(SC::_jetonsAvantDemande, 3);
    // The reply: two tokens more and a share offered for four friends helped.
    ModelSocial::SetNbJetons(5);
    ModelSocial::feed_social = 4;
    const int refreshs = vue.refreshs;
    repondre();
    EXPECT_FALSE(ScreenLoader::OverlayShown());
    EXPECT_EQ(texteGain(), "+ 2");
    EXPECT_TRUE(SC::_hasPopupDemande) << "the continuation waits for the gain";
    // The gain lasts 2.95 s, so 3.2 s carries it past its end, where the continuation clears the
    // flag, refreshes the view and takes up the share.
    run(3.2);
    EXPECT_FALSE(SC::_hasPopupDemande);
    EXPECT_EQ(vue.refreshs, refreshs + 1);
    // Back to -1 once used, so the same offer is not made twice.
    EXPECT_EQ(ModelSocial::feed_social, -1);
    run(0.6);
    EXPECT_EQ(kindAffiche(), KindOfPopup::Dialogue) << "the share's offer";
    // The figure must come from feed_social, put in place of the text's {nb} mark.
    EXPECT_NE(texteAffiche().find('4'), std::string::npos) << texteAffiche();
    EXPECT_EQ(texteAffiche().find("{nb}"), std::string::npos);
}

TEST_F(TokenRequestsTest, UnchangedTokensSkipTheGain) {
    ModelSocial::SetNbJetons(3);
    ModelSocial::max_jetons = 10;
    auto* p = ouvrirDemandes(-5);
    ASSERT_NE(p, nullptr);
    taper(*p->list_items[0]->bouton);
    run(0.6);
    const int refreshs = vue.refreshs;
    repondre();
    // Nothing ran since the reply: with 3 tokens before and after, the continuation follows within
    // repondre() itself instead of waiting for an animation.
    EXPECT_FALSE(SC::_hasPopupDemande);
    EXPECT_EQ(vue.refreshs, refreshs + 1);
    EXPECT_EQ(texteGain(), "");
    run(0.6);
    EXPECT_EQ(PopUpsManager::ActualPopUp_Data, nullptr) << "no share offered";
}

TEST_F(TokenRequestsTest, TwoSendersAreCollectedWithOneTokenEach) {
    // The amount collected follows the number of senders, not the token count: two entries here
    // later give "+ 2", and the test never sets a token total.
    ModelSocial::recu_invite = {"300001", "300002"};
    SC::_checkDemandes();
    run(0.6);
    auto* p = popup<PopupJetonsRecus>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(SC::_hasPopupReception);
    EXPECT_EQ(p->titre->text(), ModelTexte::GetTexte(ModelTexte::SOCIAL_RECUS_TITRE_PLUSIEURS));
    EXPECT_FALSE(p->boutonClose->activeSelf()) << "the collect button is the only way out";
    EXPECT_FLOAT_EQ(p->conteneur->sizeDelta().y, 400);
    EXPECT_EQ(p->boutonRecuperer->Texte()->text(), ModelTexte::GetTexte(ModelTexte::SOCIAL_RECUS_RECUPERER));
    // The flag set by the first check must stop this one, otherwise the same senders would be
    // queued again behind their own pop-up.
    SC::_checkDemandes();
    EXPECT_EQ(PopUpsManager::MyQueue.size(), 0u) << "no second pop-up while one is open";

    taper(*p->boutonRecuperer);
    taper(*p->boutonRecuperer);
    EXPECT_EQ(collectes(), 1u);
    run(0.6);
    EXPECT_EQ(PopUpsManager::ActualPopUp_Data, nullptr);
    repondre();
    EXPECT_EQ(texteGain(), "+ 2");
    EXPECT_TRUE(SC::_hasPopupReception);
    run(3.2);
    EXPECT_FALSE(SC::_hasPopupReception);
    EXPECT_TRUE(ModelSocial::recu_invite.empty()) << "the next poll brings the next senders";
}

TEST_F(TokenRequestsTest, OneSenderAndAnEmptyReplyGiveNoGain) {
    ModelSocial::recu_invite = {"300003"};
    SC::_checkDemandes();
    run(0.6);
    auto* p = popup<PopupJetonsRecus>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->titre->text(), ModelTexte::GetTexte(ModelTexte::SOCIAL_RECUS_TITRE_UN));
    taper(*p->boutonRecuperer);
    run(0.6);
    // Emptied between the tap and the reply, as if the server listed nobody. The amount is worked
    // out when the reply arrives, so nothing is left to play and the flag clears at once.
    ModelSocial::recu_invite.clear();
    repondre();
    EXPECT_EQ(texteGain(), "");
    EXPECT_FALSE(SC::_hasPopupReception);
}

// Two token gains in a row (an answer, then a collect within the first's
// 2.95 s): each runs its own continuation.
TEST_F(TokenRequestsTest, TwoGainsInARowEachRunTheirContinuation) {
    ModelSocial::SetNbJetons(3);
    ModelSocial::max_jetons = 10;
    auto* p = ouvrirDemandes(-5);
    ASSERT_NE(p, nullptr);
    taper(*p->list_items[0]->bouton);
    run(0.6);
    ModelSocial::SetNbJetons(4);
    repondre();
    EXPECT_EQ(texteGain(), "+ 1");

    ModelSocial::recu_invite = {"300001", "300002", "300004"};
    // Opened directly rather than through the check, while the first gain is still playing.
    SC::affichePopupReception();
    run(0.6);
    auto* r = popup<PopupJetonsRecus>();
    ASSERT_NE(r, nullptr);
    // The gain's veil takes every tap while it plays, so no finger reaches the
    // collect button here: the collect is what its button runs.
    r->BoutonClicked();
    // Only about 1.2 s have passed since the first gain began, well under its 2.95 s, so the
    // second one replaces it in mid-play. If the replaced gain lost its continuation,
    // _hasPopupDemande would stay set and block later requests.
    run(0.6);
    repondre();
    EXPECT_EQ(texteGain(), "+ 3");
    EXPECT_FALSE(SC::_hasPopupDemande) << "the replaced gain ran its continuation";
    run(3.2);
    EXPECT_FALSE(SC::_hasPopupReception);
}

// A pop-up closed by force for good (another one forced over it) leaves no
// flow waiting: both flags clear, and the requests are not taken as refused.
TEST_F(TokenRequestsTest, AForcedCloseClearsTheFlags) {
    auto* p = ouvrirDemandes(-5);
    ASSERT_NE(p, nullptr);
    // A plain dialog would wait its turn behind the requests; forceAffichage makes it take their
    // place.
    auto force = std::make_shared<DataPopUp_Dialog>();
    force->forceAffichage = true;
    PopUpsManager::InstancierPopUp(force);
    run(0.6);
    EXPECT_FALSE(SC::_hasPopupDemande);
    // The answer time had passed, so a close by the player would count as a refusal here. A forced
    // close must not, or the requests would be lost for this visit.
    EXPECT_FALSE(SC::_popupDemandeDismissed);
    EXPECT_TRUE(reponses().empty());

    // Clears the forced dialog first, so that the received tokens can show at once instead of
    // queuing.
    PopUpsManager::CloseAllPopUp();
    ModelSocial::recu_invite = {"300001"};
    SC::affichePopupReception();
    run(0.6);
    ASSERT_EQ(kindAffiche(), KindOfPopup::Social_JetonsRecus);
    PopUpsManager::CloseAllPopUp();
    run(0.6);
    EXPECT_FALSE(SC::_hasPopupReception);
    EXPECT_EQ(collectes(), 0u);
    EXPECT_EQ(ModelSocial::recu_invite.size(), 1u) << "offered again at the next check";
}

// Requests still waiting behind another pop-up when everything closes were
// never shown: dropped from the queue, they clear their flags all the same.
TEST_F(TokenRequestsTest, QueuedRequestsDroppedByTheCloseOfEverythingClearTheFlags) {
    // Not forced: it simply occupies the screen, so that both pop-ups opened next have to wait.
    auto devant = std::make_shared<DataPopUp_Dialog>();
    PopUpsManager::InstancierPopUp(devant);
    run(0.6);
    ASSERT_EQ(kindAffiche(), KindOfPopup::Dialogue);
    EXPECT_EQ(ouvrirDemandes(-5), nullptr) << "waiting behind the dialog";
    ModelSocial::recu_invite = {"300001"};
    SC::affichePopupReception();
    run(0.1);
    // The queue holds the two waiting pop-ups and not the dialog on screen. Their flags are set
    // from the moment they are queued, not when they show, so dropping them has to clear the flags
    // too.
    ASSERT_EQ(PopUpsManager::MyQueue.size(), 2u);
    EXPECT_TRUE(SC::_hasPopupDemande);
    EXPECT_TRUE(SC::_hasPopupReception);
    PopUpsManager::CloseAllPopUp(true);
    run(0.1);
    EXPECT_FALSE(SC::_hasPopupDemande);
    EXPECT_FALSE(SC::_hasPopupReception);
    EXPECT_FALSE(SC::_popupDemandeDismissed) << "not taken as refused";
    EXPECT_TRUE(reponses().empty());
    EXPECT_EQ(collectes(), 0u);
}

TEST_F(TokenRequestsTest, NamesAreShownAsPlainTextAndAMissingNameIsAskedFor) {
    // Not among the friends: only its id is known.
    ModelSocial::demande_invite = {"300003", "300009"};
    // One second in the past, so the rows open ready to answer.
    ModelSocial::next_reponse = static_cast<std::int32_t>(kMaintenant) - 1;
    SC::affichePopupDemande();
    run(0.6);
    auto* p = popup<PopupDemandesJetons>();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->list_items.size(), 2u);
    const std::string nom = p->list_items[0]->texte->text();
    EXPECT_EQ(nom.find("<b>"), std::string::npos) << "no tag from a friend's name";
    EXPECT_NE(nom.find("Chloe"), std::string::npos);
    // An unknown friend leaves the row's name empty and starts a Graph request whose path carries
    // the identifier.
    EXPECT_EQ(p->list_items[1]->texte->text(), "");
    ASSERT_FALSE(sdk->graphs.empty()) << "the row asked the friend's data";
    EXPECT_NE(sdk->graphs.back().path.find("300009"), std::string::npos);
}

// The help: as many rows as the pay table has (at most nine), the rest hidden.
TEST_F(TokenRequestsTest, TheHelpShowsThePayTableRows) {
    struct Cas {
        std::size_t lignes;
        std::size_t montrees;
    };
    for (const Cas c : {Cas{0, 0}, Cas{5, 5}, Cas{9, 9}, Cas{12, 9}}) {
        SCOPED_TRACE(c.lignes);
        ModelParamsSpin::params_spin.clear();
        // Symbols cycle through 1 to 5 and counts through 1 to 3, so each row stays within the
        // range the help can draw: i = 5 gives {1, 3, 5}.
        for (std::size_t i = 0; i < c.lignes; ++i)
            ModelParamsSpin::params_spin.push_back(
                {static_cast<std::int32_t>(i % 5) + 1, static_cast<std::int32_t>(i % 3) + 1, 5});
        SC::AfficheAideSocial();
        run(0.6);
        auto* p = popup<PopupAideSocial>();
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->boutonClose->activeSelf());
        std::size_t n = 0;
        for (const auto& it : p->items) n += it && it->gameObject().activeSelf();
        EXPECT_EQ(n, c.montrees);
        // The help has to go before the next case, whose own pop-up would otherwise find the
        // screen taken.
        ASSERT_TRUE(fermer());
        run(0.6);
    }
}

TEST_F(TokenRequestsTest, APayRowShowsItsCountAndGainWithItsSprite) {
    // Symbol 1, twice, pays 5: two slots are opaque, the third is transparent, and the text begins
    // with "+ 5".
    ModelParamsSpin::params_spin = {{1, 2, 5}};
    SC::AfficheAideSocial();
    run(0.6);
    auto* p = popup<PopupAideSocial>();
    ASSERT_NE(p, nullptr);
    AideSocialItem* row = p->items[0].get();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->slot1->color().a, 1.f);
    EXPECT_EQ(row->slot2->color().a, 1.f);
    EXPECT_EQ(row->slot3->color().a, 0.f);
    EXPECT_EQ(row->slot1->sprite(), row->ico_gem);
    EXPECT_EQ(row->texte->text(), ModelParamsSpin::params_spin[0].GetGainString() + "<sprite=2>");
    EXPECT_EQ(ModelParamsSpin::params_spin[0].GetGainString().rfind("+ 5", 0), 0u);
    // Symbols 4 and 5 share one tag. 0 and 6 lie just outside the known range and must give an
    // empty string.
    const std::vector<std::pair<int, std::string>> tags{{1, "<sprite=2>"}, {2, "<sprite=0>"}, {3, "<sprite=3>"},
                                                         {4, "<sprite=1>"}, {5, "<sprite=1>"}, {0, ""}, {6, ""}};
    for (const auto& [symbole, tag] : tags) EXPECT_EQ(AideSocialItem::GetSpriteIcon(symbole), tag) << symbole;
}

}  // namespace
