// Friends' token requests against the local game server through the real
// exchange, on the hand-driven clock: answering the second of three asking
// friends (one "repond", "+ 2", then the share offered for the friends
// helped, accepted: the link shared, FB_FEED and its reward, "+ 1", then a
// share queued meanwhile), and collecting two senders' tokens ("+ 2", the next poll bringing
// the next list).
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AnimeGainBonus.h"
#include "app/DataPopUp_Dialog.h"
#include "app/GameController.h"
#include "app/LocaleParser.h"
#include "app/PopUpDialogue.h"
#include "app/PopUpsManager.h"
#include "app/ScreenLoader.h"
#include "app/SFXManager.h"
#include "app/ShellTemplates.h"
#include "app/TextesHorsLigne.h"
#include "boot/AppBoot.h"
#include "GameServer.h"
#include "net/ControllerExternalData.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "net/ParamServeur.h"
#include "net/PHP_Base.h"
#include "net/PHP_Login_Mobile_V2.h"
#include "net/PHP_Social_Init.h"
#include "net/PingUtility.h"
#include "net/RetourServeur.h"
#include "net/Settings.h"
#include "net/ShellEchange.h"
#include "platform/Clock.h"
#include "platform/CurlHttpClient.h"
#include "platform/Engine.h"
#include "platform/SavedPreferences.h"
#include "platform/StandInDeviceServices.h"
#include "platform/Trackable.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Input.h"
#include "platform/ui/RichTextLabel.h"
#include "social/FacebookController.h"
#include "social/ModelFB.h"
#include "social/ModelFBFeed.h"
#include "social/ModelSocial.h"
#include "social/PopupDemandesJetons.h"
#include "social/PopupJetonsRecus.h"
#include "social/SocialController.h"
#include "social/SocialVue.h"
#include "support/DialogTaps.h"
#include "support/road/RoadFixture.h"
#include "ui/BoutonBase.h"

namespace localserver::testing {
namespace {

// The hub screen as the controller sees it: its refreshes only.
class VueHub : public SocialVue, public platform::Trackable {
public:
    // Refresh count only. The tests read their results from the models, the pop-ups and the
    // server's log, so the other callbacks of the view are empty.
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

// Runs the social controller against a real in-process server while the test moves time frame by
// frame. A test queues friends' requests on the server with demandes, enters the hub with Entrer,
// then waits with jusqua and checks three sides: what the server received (envois,
// rapportsPartage), what the client holds (ModelSocial) and what is on screen (popup, dialogue,
// texteGain).
class TokenRequestsRoadTest : public RoadFixture {
protected:
    TokenRequestsRoadTest() : RoadFixture("device-tokens") {
        // The device clock and the server's clock start from the same value, heure, so that times
        // sent by the server make sense to the client. This is set before the server starts and
        // before any request is made.
        platform::Clock::setSeconds(heure);
        ServerOptions options;
        options.quiet = true;
        options.clock = [] { return heure; };
        options.dataDir = scratch("token-road");
        startServer(options);
        connectClient();
        // The models, controllers and managers hold static state that outlives a test, so all are
        // reset before the scenes and pop-ups are registered and the first frame runs.
        ModelSocial::Reset();
        SocialController::Reset();
        FacebookController::ResetForTesting();
        ModelFB::Reset();
        AnimeGainBonus::ResetForTesting();
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        SFXManager::ResetForTesting();
        AppBoot::RegisterScenes(engine());
        ShellTemplates::BuildLoadingScene(engine());
        PopupDemandesJetons::Register();
        PopupJetonsRecus::Register();
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
        platform::GameObject* ecran = engine().createObject("Ecran");
        ecran->addComponent<platform::ui::Canvas>();
        // The gain animation needs a canvas to live on. Its instance is what texteGain reads
        // later, so without this step every wait for "+ 2" would run out.
        AnimeGainBonus::Instancier(ecran);
        engine().step(0);
        GameController::InitCanceled = false;
        // Collects the code of each error reset the game asks for instead of letting it pass
        // unnoticed. Both tests end by expecting this list to be empty.
        GameController::OnResetGameFromError =
            platform::Delegate<RetourServeur>::lambda([this](RetourServeur c) { resets.push_back(static_cast<int>(c)); });
    }
    ~TokenRequestsRoadTest() override {
        // The controller is reset first, while vue still exists: members are destroyed only after
        // this body has run. The error delegate captures this fixture and must be cleared here
        // too, and the clock goes back to system time so that later tests in the same process do
        // not inherit the fixed one.
        SocialController::Reset();
        PopUpsManager::CloseAllPopUp();
        GameController::OnResetGameFromError = {};
        ModelSocial::Reset();
        FacebookController::ResetForTesting();
        ModelFB::Reset();
        AnimeGainBonus::ResetForTesting();
        LocaleParser::SetLocale({}, "");
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        platform::Clock::useSystem();
    }
    template <class F>
    bool jusqua(F condition, double dt = 0.02, int max = 4000) {
        return pumpUntil(condition, dt, max);
    }
    // Sets up the server's side of the story through its control route. Call it before Entrer,
    // whose requests and first poll are what bring these lists to the client.
    void demandes(const httplib::Params& p) {
        std::string base = server->baseUrl();
        // Drops the last character of the base address: httplib's client takes scheme, host and
        // port without a path, and the posted route brings its own leading slash.
        base.pop_back();
        auto res = httplib::Client(base).Post("/__control/token_requests", p);
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200);
    }
    // Start-up (with the player's social session when asked), the player's
    // tokens, then the hub's entry poll and its first check.
    void Entrer(int jetons, bool social = false) {
        if (social) {
            // An ASSERT that fails inside a helper only leaves that helper. The wrapper makes
            // Entrer stop as well, rather than go on without a session.
            ASSERT_NO_FATAL_FAILURE(SocialPlayer("device-tokens", "100001"));
        } else {
            ASSERT_NO_FATAL_FAILURE(StartUp());
        }
        // The friends are known with their names: no graph request for them.
        FacebookController::Friends.emplace();
        // Covers the identifiers of both tests: 100002 to 100004 ask for tokens, 100005 and 100006
        // send them.
        for (const char* id : {"100002", "100003", "100004", "100005", "100006"})
            FacebookController::Friends->push_back(std::make_shared<AmiFB>(id, std::string("Ami ") + id, "", "", false, false));
        // Needs the session opened by the start-up, which names the player to change. It comes
        // before the social exchange so that the client reads the new total from the server: with
        // 3 here, a gain of 2 must show 5.
        server->logic()->changePlayer(*PHP_Base::static_session, [jetons](PlayerState& p) { p.tokens = jetons; });
        ASSERT_TRUE(exchange(std::make_shared<PHP_Social_Init>()));
        // The login's text download is not run here: the built-in texts stand in.
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
        SocialController::Init(&vue, vue.lifeToken());
        SocialController::Start();
        // The hub is on screen: the loader goes, as when the game opens it.
        ScreenLoader::HideLoader(false);
    }
    // A tap on a button where it stands on screen, then a frame.
    void taper(const BoutonBase& b) {
        platform::ui::Input::tap(platform::ui::Input::screenPointOf(b.gameObject()));
        frame(0.02);
    }
    // Goes through the server's log and returns, for each SOCIAL request whose "cas" field
    // matches, the value of the field champ, in order of arrival. For example envois("repond",
    // "reponse_recu") gives {"100003"} after that friend is answered. A request without the field
    // still counts, as an empty string; with the default field only the size of the result is of
    // interest.
    std::vector<std::string> envois(const std::string& cas, const std::string& champ = "cas") const {
        std::vector<std::string> out;
        for (const auto& r : server->requests()) {
            if (r.action != "SOCIAL") continue;
            std::string c, v;
            for (const auto& f : r.form.Champs()) {
                if (f.nom == "cas") c = f.valeur;
                if (f.nom == champ) v = f.valeur;
            }
            if (c == cas) out.push_back(v);
        }
        return out;
    }
    static std::string texteGain() {
        // Gives an empty string when there is no animation or no label, so a test can wait for the
        // text to become non-empty without checking pointers.
        auto* a = AnimeGainBonus::Instance.get();
        return a && a->texteGain ? a->texteGain->text() : "";
    }
    // The shown dialog, once it takes clicks.
    static PopUps::PopUpDialogue* dialogue() {
        auto* p = dynamic_cast<PopUps::PopUpDialogue*>(PopUpsManager::ActifPopUpPortrait.get());
        return p && p->PopupReady() && p->GuardPassed() ? p : nullptr;
    }
    // Stays empty until the dialog takes clicks, so waiting for a title also waits until the
    // dialog can be answered.
    static std::optional<std::string> titreDialogue() {
        auto* p = dialogue();
        auto d = std::dynamic_pointer_cast<DataPopUp_Dialog>(PopUpsManager::ActualPopUp_Data);
        return p && d ? d->titre : std::nullopt;
    }
    // Clicks the shown dialog's button of that text, as the player does.
    bool cliquer(int texte) {
        // Finds the button by its label in the dialog's data, then taps the button at the same
        // index on screen. The result is false when no dialog becomes ready or no label matches;
        // with equal labels the first one is tapped.
        const auto libelle = ModelTexte::GetTexte(texte);
        if (!jusqua([] { return dialogue() != nullptr; })) return false;
        auto d = std::dynamic_pointer_cast<DataPopUp_Dialog>(PopUpsManager::ActualPopUp_Data);
        if (!d || !d->boutons || !libelle) return false;
        for (std::size_t i = 0; i < d->boutons->size(); ++i)
            if ((*d->boutons)[i].texte == *libelle) return testing_support::tapDialogButton(i, [this] { frame(0.02); });
        return false;
    }
    std::size_t rapportsPartage() const {
        std::size_t n = 0;
        for (const auto& r : server->requests()) n += r.action == "FB_FEED";
        return n;
    }
    static std::size_t partages(const std::string& morceau) {
        std::size_t n = 0;
        // Counts log entries that start with "social.share " and contain the given piece. The log
        // may already hold entries, so compare with a count taken beforehand.
        for (const auto& e : platform::DeviceEventLog::Entries())
            n += e.rfind("social.share ", 0) == 0 && e.find(morceau) != std::string::npos;
        return n;
    }
    template <class P>
    static P* popup() {
        // Null when no pop-up is active or when it is of another type. The pointer is borrowed
        // from the manager: fetch it again after anything that may close the pop-up.
        auto* a = PopUpsManager::ActifPopUpPortrait.get();
        return a ? dynamic_cast<P*>(a) : nullptr;
    }

    // Built before the constructor's body and destroyed after the destructor's, so it outlives the
    // controller's use of it.
    VueHub vue;
};

TEST_F(TokenRequestsRoadTest, AnsweringTheSecondOfThreeFriendsThenTheShareAndItsReward) {
    // The player's tokens go 3, then 5 with the gain of 2 for the answer, then 6 with the one
    // granted for the share.
    demandes({{"demandes", "100002,100003,100004"}, {"premiere_reponse", "-10"}, {"gain", "2"}, {"partage", "1"}});
    Entrer(3, true);
    ASSERT_TRUE(jusqua([] { return popup<PopupDemandesJetons>() && popup<PopupDemandesJetons>()->PopupReady(); }));
    auto* p = popup<PopupDemandesJetons>();
    ASSERT_EQ(p->list_items.size(), 3u);
    EXPECT_TRUE(p->header_1->activeSelf());
    // Index 1 is friend 100003. Taking the middle one shows that the answer follows the tapped
    // row, and that the two others stay in their order.
    taper(*p->list_items[1]->bouton);
    ASSERT_TRUE(jusqua([] { return !texteGain().empty(); }));
    EXPECT_EQ(envois("repond", "reponse_recu"), (std::vector<std::string>{"100003"}));
    EXPECT_EQ(texteGain(), "+ 2");
    EXPECT_EQ(ModelSocial::NbJetons(), 5);
    EXPECT_EQ(ModelSocial::demande_invite, (std::vector<std::string>{"100002", "100004"}));
    // The gain's end, then the share offered for the one friend helped.
    ASSERT_TRUE(jusqua([] { return !SocialController::_hasPopupDemande; }));
    ASSERT_TRUE(jusqua([] { return PopUpsManager::ActualPopUp_Data &&
                                   PopUpsManager::ActualPopUp_Data->ID == KindOfPopup::Dialogue; }));
    auto d = std::dynamic_pointer_cast<DataPopUp_Dialog>(PopUpsManager::ActualPopUp_Data);
    ASSERT_TRUE(d && d->texte);
    EXPECT_NE(d->texte->find("helped: 1!"), std::string::npos) << *d->texte;
    EXPECT_EQ(ModelSocial::feed_social, -1);
    // A second share asked meanwhile waits for this one.
    std::optional<bool> seconde;
    // The optional tells three states apart: empty while the share is queued, then true or false
    // once it is answered. The delegate refers to this local, so the test waits for the answer
    // before it ends.
    FacebookController::Feed(TypeFeed::FEED_HI_SCORE, platform::Delegate<bool>::lambda([&](bool ok) { seconde = ok; }),
                             {}, {}, true);
    // Accepted: the link is shared, FB_FEED reports it, and the server's grant shows its reward.
    const auto avant = partages("type=Ami_Sincere");
    ASSERT_TRUE(cliquer(ModelTexte::POPUP_FEED_BTN_FEED_OUI));
    ASSERT_TRUE(jusqua([this] { return rapportsPartage() == 1; })) << JournalServeur();
    EXPECT_EQ(partages("type=Ami_Sincere"), avant + 1);
    ASSERT_TRUE(jusqua([] { return titreDialogue() == ModelTexte::GetTexte(ModelTexte::POPUP_GAIN_FEED_TITRE); }));
    EXPECT_EQ(server->players().find(ModelJoueur::IDJoueur).value_or(PlayerState{}).tokens, 6) << "granted one token";
    // Capped by the client's maximum, whatever its value: a maximum of 5 would give 5, one of 10
    // gives 6. The server's own total above is checked without the cap.
    EXPECT_EQ(ModelSocial::NbJetons(), std::min(6, ModelSocial::max_jetons)) << "the server's total after its grant";
    EXPECT_FALSE(seconde.has_value());
    ASSERT_TRUE(cliquer(ModelTexte::POPUP_GAIN_FEED_BOUTON));
    ASSERT_TRUE(jusqua([] { return texteGain() == "+ 1"; }));
    // The gain's end completes the share; the queued one then starts with its offer.
    const auto offre = ModelTexte::GetTexte(ModelTexte::Entree(
        ModelTexte::FACEBOOK_FEEDS_TITRES, ModelFBFeed::FromType(TypeFeed::FEED_HI_SCORE, {}, {}).id, true));
    ASSERT_TRUE(jusqua([&] { return titreDialogue() == offre; })) << "the second share's offer";
    EXPECT_FALSE(seconde.has_value());
    ASSERT_TRUE(cliquer(ModelTexte::POPUP_FEED_BTN_CLOSE));
    ASSERT_TRUE(jusqua([&] { return seconde.has_value(); }));
    EXPECT_FALSE(*seconde) << "declined";
    EXPECT_EQ(rapportsPartage(), 1u);
    EXPECT_FALSE(FacebookController::ActionEnCours);
    // The answer time now an hour away: the next checks leave the requests alone.
    for (int i = 0; i < 3; ++i) {
        // Takes the count first and waits for it to grow, so each turn covers one new poll at
        // least. After three turns a second answer would have shown up in the check below.
        const auto n = envois("jackpot_affiche").size();
        ASSERT_TRUE(jusqua([&] { return envois("jackpot_affiche").size() > n; }, 0.1));
    }
    EXPECT_EQ(envois("repond").size(), 1u);
    EXPECT_TRUE(resets.empty());
}

TEST_F(TokenRequestsRoadTest, TwoSendersAreCollectedAndTheNextPollBringsTheNextList) {
    // One token from each of the two senders: the gain reads "+ 2" and the total goes from 1 to 3,
    // with a single "jackpot_lu" request for both.
    demandes({{"recus", "100005,100006"}});
    Entrer(1);
    ASSERT_TRUE(jusqua([] { return popup<PopupJetonsRecus>() && popup<PopupJetonsRecus>()->PopupReady(); }));
    auto* p = popup<PopupJetonsRecus>();
    EXPECT_EQ(p->list_items.size(), 2u);
    EXPECT_EQ(p->titre->text(), ModelTexte::GetTexte(ModelTexte::SOCIAL_RECUS_TITRE_PLUSIEURS));
    taper(*p->boutonRecuperer);
    ASSERT_TRUE(jusqua([] { return !texteGain().empty(); }));
    EXPECT_EQ(envois("jackpot_lu").size(), 1u);
    EXPECT_EQ(texteGain(), "+ 2");
    EXPECT_EQ(ModelSocial::NbJetons(), 3);
    ASSERT_TRUE(jusqua([] { return !SocialController::_hasPopupReception; }));
    EXPECT_TRUE(ModelSocial::recu_invite.empty());
    const auto n = envois("jackpot_affiche").size();
    ASSERT_TRUE(jusqua([&] { return envois("jackpot_affiche").size() > n; }, 0.1));
    // The wait above ends once the server has logged the poll, which can be before the client has
    // handled the reply. This extra frame comes before the list is checked again.
    frame(0.1);
    EXPECT_TRUE(ModelSocial::recu_invite.empty()) << "the server emptied the list";
    // With the list still empty after a new poll, the reception pop-up must not open a second
    // time.
    EXPECT_EQ(PopUpsManager::ActualPopUp_Data, nullptr);
    EXPECT_TRUE(resets.empty());
}

}  // namespace
}  // namespace localserver::testing
