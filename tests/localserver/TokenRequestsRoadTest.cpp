// Friends' token requests against the local game server through the real
// exchange, on the hand-driven clock: answering the second of three asking
// friends (one "repond", "+ 2", then the share offered for the friends
// helped), and collecting two senders' tokens ("+ 2", the next poll bringing
// the next list).
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameServer.h"
#include "app/DataPopUp_Dialog.h"
#include "app/GameController.h"
#include "app/LocaleParser.h"
#include "app/PopUpsManager.h"
#include "app/SFXManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellTemplates.h"
#include "app/TextesHorsLigne.h"
#include "home/AnimeGainBonus.h"
#include "net/ControllerExternalData.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "net/PHP_Base.h"
#include "net/PHP_Login_Mobile_V2.h"
#include "net/PHP_Social_Init.h"
#include "net/ParamServeur.h"
#include "net/PingUtility.h"
#include "net/RetourServeur.h"
#include "net/Settings.h"
#include "net/ShellEchange.h"
#include "platform/Clock.h"
#include "platform/CurlHttpClient.h"
#include "platform/Engine.h"
#include "platform/SavedPreferences.h"
#include "platform/Trackable.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RichTextLabel.h"
#include "social/FacebookController.h"
#include "social/ModelFB.h"
#include "social/ModelSocial.h"
#include "social/PopupDemandesJetons.h"
#include "social/PopupJetonsRecus.h"
#include "social/SocialController.h"
#include "social/SocialVue.h"
#include "support/EngineFixture.h"

namespace localserver::testing {
namespace {

// The hub screen as the controller sees it: its refreshes only.
class VueHub : public SocialVue, public platform::Trackable {
public:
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

class TokenRequestsRoadTest : public testing_support::EngineFixture {
protected:
    static inline long long heure = 1'800'000'000;

    TokenRequestsRoadTest() {
        platform::Clock::setSeconds(heure);
        donnees = std::filesystem::temp_directory_path() / ("zf-token-road-" + std::to_string(::getpid()));
        std::filesystem::remove_all(donnees);
        std::filesystem::create_directories(donnees / "data");
        ServerOptions options;
        options.quiet = true;
        options.clock = [] { return heure; };
        options.dataDir = donnees / "data";
        server = std::make_unique<GameServer>(options);
        std::string error;
        EXPECT_TRUE(server->start(&error)) << error;
        platform::setSavedPreferences(&prefs);
        Settings::SetAutoriserHttpLoopback(true);
        ParamServeur::RestaurerValeursIntegrees();
        ParamServeur::SetURLBase(server->baseUrl());
        http = std::make_shared<platform::CurlHttpClient>();
        platform::installHttpPolling(engine(), http);
        ControllerExternalData::ResetForTesting();
        PingUtility::ResetForTesting();
        ControllerExternalData::SetHttpClient(http);
        ControllerExternalData::ModeInit = true;
        ControllerExternalData::LoginReady = false;
        PHP_Base::static_session.reset();
        ModelPrincipal::Init();
        ModelJoueur::Init();
        ModelSocial::Reset();
        SocialController::Reset();
        FacebookController::ResetForTesting();
        ModelFB::Reset();
        AnimeGainBonus::ResetForTesting();
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        SFXManager::ResetForTesting();
        ShellTemplates::Register(engine());
        ShellTemplates::BuildLoadingScene(engine());
        PopupDemandesJetons::Register();
        PopupJetonsRecus::Register();
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
        platform::GameObject* ecran = engine().createObject("Ecran");
        ecran->addComponent<platform::ui::Canvas>();
        AnimeGainBonus::Instancier(ecran);
        engine().step(0);
        GameController::InitCanceled = false;
        // The friends are known with their names: no graph request here.
        FacebookController::Friends.emplace();
        for (const char* id : {"100002", "100003", "100004", "100005", "100006"})
            FacebookController::Friends->push_back(std::make_shared<AmiFB>(id, std::string("Ami ") + id, "", "", false, false));
        ShellEchange::ResetGameFromError =
            platform::Delegate<std::int32_t>::lambda([this](std::int32_t c) { resets.push_back(c); });
        GameController::OnResetGameFromError =
            platform::Delegate<RetourServeur>::lambda([this](RetourServeur c) { resets.push_back(static_cast<int>(c)); });
    }
    ~TokenRequestsRoadTest() override {
        SocialController::Reset();
        PopUpsManager::CloseAllPopUp();
        GameController::OnResetGameFromError = {};
        ModelPrincipal::Init();
        ModelSocial::Reset();
        ControllerExternalData::ResetForTesting();
        PingUtility::ResetForTesting();
        ControllerExternalData::SetHttpClient(nullptr);
        ControllerExternalData::LoginReady = false;
        ControllerExternalData::ModeInit = true;
        ShellEchange::Reinitialiser();
        Settings::SetAutoriserHttpLoopback(false);
        ParamServeur::RestaurerValeursIntegrees();
        PHP_Base::static_session.reset();
        ModelJoueur::Init();
        FacebookController::ResetForTesting();
        ModelFB::Reset();
        AnimeGainBonus::ResetForTesting();
        LocaleParser::SetLocale({}, "");
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        platform::setSavedPreferences(nullptr);
        http.reset();
        server->stop();
        std::error_code ec;
        std::filesystem::remove_all(donnees, ec);
        platform::Clock::useSystem();
    }
    void frame(double dt) {
        if (http->inFlight() > 0) http->waitForActivity(2);
        engine().step(dt);
    }
    template <class F>
    bool jusqua(F condition, double dt = 0.02, int max = 4000) {
        for (int i = 0; i < max && !condition(); ++i) frame(dt);
        return condition();
    }
    bool exchange(const std::shared_ptr<PHP_Base>& request) {
        auto answered = std::make_shared<bool>(false);
        request->callback_empty = platform::Callback::lambda([answered] { *answered = true; });
        EXPECT_TRUE(ControllerExternalData::SendAction(request));
        return jusqua([answered] { return *answered; }, 0);
    }
    void demandes(const httplib::Params& p) {
        std::string base = server->baseUrl();
        base.pop_back();
        auto res = httplib::Client(base).Post("/__control/token_requests", p);
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200);
    }
    // Start-up, the player's tokens, then the hub's entry poll and its first check.
    void Entrer(int jetons) {
        ASSERT_TRUE(exchange(std::make_shared<PHP_Base>(ActionsServeur::INIT)));
        auto login = std::make_shared<PHP_Login_Mobile_V2>();
        login->UID = "device-tokens";
        ASSERT_TRUE(exchange(login));
        ControllerExternalData::LoginReady = true;
        ControllerExternalData::ModeInit = false;
        server->logic()->changePlayer(*PHP_Base::static_session, [jetons](PlayerState& p) { p.tokens = jetons; });
        ASSERT_TRUE(exchange(std::make_shared<PHP_Social_Init>()));
        // The login's text download is not run here: the built-in texts stand in.
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
        SocialController::Init(&vue, vue.lifeToken());
        SocialController::Start();
    }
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
        auto* a = AnimeGainBonus::Instance.get();
        return a && a->texteGain ? a->texteGain->text() : "";
    }
    template <class P>
    static P* popup() {
        auto* a = PopUpsManager::ActifPopUpPortrait.get();
        return a ? dynamic_cast<P*>(a) : nullptr;
    }

    platform::MemoryPreferences prefs;
    std::unique_ptr<GameServer> server;
    std::shared_ptr<platform::CurlHttpClient> http;
    std::filesystem::path donnees;
    std::vector<std::int32_t> resets;
    VueHub vue;
};

TEST_F(TokenRequestsRoadTest, AnsweringTheSecondOfThreeFriendsThenTheShareOffer) {
    demandes({{"demandes", "100002,100003,100004"}, {"premiere_reponse", "-10"}, {"gain", "2"}, {"partage", "1"}});
    Entrer(3);
    ASSERT_TRUE(jusqua([] { return popup<PopupDemandesJetons>() && popup<PopupDemandesJetons>()->PopupReady(); }));
    auto* p = popup<PopupDemandesJetons>();
    ASSERT_EQ(p->list_items.size(), 3u);
    EXPECT_TRUE(p->header_1->activeSelf());
    p->list_items[1]->BoutonClicked();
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
    EXPECT_NE(d->texte->find("1 friend"), std::string::npos) << *d->texte;
    EXPECT_EQ(ModelSocial::feed_social, -1);
    // The answer time now an hour away: the next checks leave the requests alone.
    for (int i = 0; i < 3; ++i) {
        const auto n = envois("jackpot_affiche").size();
        ASSERT_TRUE(jusqua([&] { return envois("jackpot_affiche").size() > n; }, 0.1));
    }
    EXPECT_EQ(envois("repond").size(), 1u);
    EXPECT_TRUE(resets.empty());
}

TEST_F(TokenRequestsRoadTest, TwoSendersAreCollectedAndTheNextPollBringsTheNextList) {
    demandes({{"recus", "100005,100006"}});
    Entrer(1);
    ASSERT_TRUE(jusqua([] { return popup<PopupJetonsRecus>() && popup<PopupJetonsRecus>()->PopupReady(); }));
    auto* p = popup<PopupJetonsRecus>();
    EXPECT_EQ(p->list_items.size(), 2u);
    EXPECT_EQ(p->titre->text(), ModelTexte::GetTexte(ModelTexte::SOCIAL_RECUS_TITRE_PLUSIEURS));
    p->BoutonClicked();
    ASSERT_TRUE(jusqua([] { return !texteGain().empty(); }));
    EXPECT_EQ(envois("jackpot_lu").size(), 1u);
    EXPECT_EQ(texteGain(), "+ 2");
    EXPECT_EQ(ModelSocial::NbJetons(), 3);
    ASSERT_TRUE(jusqua([] { return !SocialController::_hasPopupReception; }));
    EXPECT_TRUE(ModelSocial::recu_invite.empty());
    const auto n = envois("jackpot_affiche").size();
    ASSERT_TRUE(jusqua([&] { return envois("jackpot_affiche").size() > n; }, 0.1));
    frame(0.1);
    EXPECT_TRUE(ModelSocial::recu_invite.empty()) << "the server emptied the list";
    EXPECT_EQ(PopUpsManager::ActualPopUp_Data, nullptr);
    EXPECT_TRUE(resets.empty());
}

}  // namespace
}  // namespace localserver::testing
