// The friends ranking page through the real exchange against the local game
// server and the social SDK stand-in: 120 inactive friends asked back in app
// requests of 49, 49 and 22 that the graph stand-in takes, each reported with
// RANKING "invite", then one "affiche"; the friends' bonus collected; the
// invite row opening the dialog for friends who do not play, and only them.
// The server's fixtures are this test's own: the player's social user has two
// friends who play, and the graph knows the 120 inactive ones the ranking
// lists, so it takes every recipient of the batches.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameServer.h"
#include "app/GameController.h"
#include "app/PopUpsManager.h"
#include "app/SFXManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellServices.h"
#include "app/ShellTemplates.h"
#include "home/AnimeGainBonus.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/runtime/ActionsServeurM3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/HeadlessLevel.h"
#include "net/ModelJoueur.h"
#include "net/PHP_Match3_Init.h"
#include "net/PHP_Ranking.h"
#include "platform/DeviceServices.h"
#include "platform/Json.h"
#include "platform/SocialSdkStandIn.h"
#include "platform/StandInDeviceServices.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RichTextLabel.h"
#include "social/FacebookController.h"
#include "social/ModelRanking.h"
#include "social/PopupRanking.h"
#include "social/RankingAmis.h"
#include "social/RankingAmisListeItem.h"
#include "social/RankingPages.h"
#include "support/road/RoadFixture.h"
#include "ui/BoutonBase.h"

namespace localserver::testing {
namespace {

using FC = FacebookController;
using platform::DeviceEventLog;
using platform::Json;

constexpr int kInactifs = 120;
constexpr long long kPremierInactif = 8800000001;

class RankingReactivationRoadTest : public RoadFixture {
protected:
    RankingReactivationRoadTest() : RoadFixture("device-ranking-reactivation") {
        const auto racine = scratch("ranking-reactivation");
        fixtures = racine / "fixtures";
        std::filesystem::copy(ZF_LOCALSERVER_FIXTURES, fixtures, std::filesystem::copy_options::recursive);
        std::ofstream(fixtures / "ranking_lists.json")
            << Json{{"inactifs_fictifs", kInactifs}, {"premier_fictif", kPremierInactif}}.dump();
        std::ifstream in(fixtures / "social.json");
        std::stringstream texte;
        texte << in.rdbuf();
        Json social = Json::parse(texte.str());
        social["users"]["100001"]["friends"] = Json::array({"100002", "100003"});
        for (int k = 0; k < kInactifs; ++k)
            social["users"][std::to_string(kPremierInactif + k)] = {
                {"token", "local-token-" + std::to_string(kPremierInactif + k)},
                {"first_name", "Sleeper"},
                {"last_name", std::to_string(k)}};
        std::ofstream(fixtures / "social.json") << social.dump();

        ServerOptions options;
        options.quiet = true;
        options.fixtures = fixtures;
        options.dataDir = racine / "data";
        std::filesystem::create_directories(options.dataDir);
        startServer(options);
        connectClient();
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        SFXManager::ResetForTesting();
        ShellTemplates::Register(engine());
        PopupRanking::Register();
        RankingAmis::Register();
        ShellTemplates::BuildLoadingScene(engine());
        GameController::InitCanceled = false;
        ModelPartieMatch3::ResetToDefaults();
        ActionsServeurM3::ResetToDefaults();
        ControllerM3::ResetForTesting();
        AnimeGainBonus::ResetForTesting();
        FC::ResetForTesting();
        RankingAmis::amisAactiver.clear();
        DeviceEventLog::Clear();
        platform::DeviceProfile p;
        p.socialFixture = (fixtures / "social.json").string();
        platform::StandInDeviceServices::Install(p);
        platform::SocialSdkStandIn::SetGraphServer(http, server->baseUrl() + "graph/");
    }
    ~RankingReactivationRoadTest() override {
        level.reset();
        PopUpsManager::ResetForTesting();
        RankingPages::Unregister(PagesRanking::AMIS);
        RankingAmis::amisAactiver.clear();
        AnimeGainBonus::ResetForTesting();
        FC::ResetForTesting();
        platform::SocialSdkStandIn::SetGraphServer(nullptr, "");
        platform::SocialSdkStandIn::ResetForTesting();
        platform::DeviceServices::Reset();
        ControllerM3::ResetForTesting();
        ActionsServeurM3::ResetToDefaults();
        ModelPartieMatch3::ResetToDefaults();
        ModelJoueur::IsFBuser = false;
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        ShellServices::Reset();
    }
    bool until(const std::function<bool()>& done, double seconds = 20) {
        return pumpUntil(done, HeadlessLevel::Frame, static_cast<int>(seconds / HeadlessLevel::Frame));
    }
    void waitFrames(int n) {
        for (int i = 0; i < n; ++i) frame(HeadlessLevel::Frame);
    }
    void enterLevel() {
        ASSERT_TRUE(exchange(std::make_shared<PHP_Match3_Init>(), HeadlessLevel::Frame));
        level = std::make_unique<HeadlessLevel>(engine(), 11);
        level->PrepareForController();
        ControllerM3::Init();
        ControllerM3::start();
        platform::GameObject* ecran = engine().createObject("EcranGain");
        ecran->addComponent<platform::ui::Canvas>();
        AnimeGainBonus::Instancier(ecran);
    }
    // The RANKING requests of one action, in the order received.
    std::vector<RequestRecord> ranking(const std::string& action) {
        std::vector<RequestRecord> out;
        for (const auto& r : server->requests())
            if (r.action == "RANKING" && r.form.Valeur("action") && *r.form.Valeur("action") == action) out.push_back(r);
        return out;
    }
    std::size_t graphEnvois() {
        std::size_t n = 0;
        for (const auto& r : server->requests()) n += r.path == "graph/me/apprequests" && r.action == "graph POST";
        return n;
    }
    static PopupRanking* popup() {
        auto* p = PopUpsManager::ActifPopUpPortrait.get();
        return p && p->PopupReady() ? p->gameObject().getComponent<PopupRanking>() : nullptr;
    }
    static std::string texteGain() {
        auto* a = AnimeGainBonus::Instance.get();
        return a && a->texteGain ? a->texteGain->text() : "";
    }
    static std::size_t compte(const std::string& liste) {
        return liste.empty() ? 0 : static_cast<std::size_t>(std::count(liste.begin(), liste.end(), ',')) + 1;
    }

    std::filesystem::path fixtures;
    std::unique_ptr<HeadlessLevel> level;
};

TEST_F(RankingReactivationRoadTest, InactiveFriendsAskedBackInBatchesThenTheBonusThenTheInviteRow) {
    StartUp();
    ASSERT_NO_FATAL_FAILURE(enterLevel());
    platform::SocialSdkStandIn::ScriptAnswers({"accept"});
    bool connecte = false;
    FC::Init(platform::Callback::lambda([&connecte] { connecte = true; }), true);
    ASSERT_TRUE(until([&] { return connecte; }));
    ASSERT_TRUE(FC::IsConnected);
    ModelJoueur::IsFBuser = true;
    std::vector<bool> amis;
    FC::GetFriends(platform::Delegate<bool>::lambda([&](bool ok) { amis.push_back(ok); }), true,
                   std::string("Your friends, please"));
    ASSERT_TRUE(until([&] { return !amis.empty(); })) << JournalServeur();
    ASSERT_EQ(amis, (std::vector<bool>{true}));
    ASSERT_EQ(FC::FriendsIDs->size(), 2u);

    auto affiche = std::make_shared<PHP_Ranking>();
    affiche->action = std::string(PHP_Ranking::ACTION_AFFICHE);
    affiche->liste_amis = "100002,100003";
    ASSERT_TRUE(exchange(affiche, HeadlessLevel::Frame)) << JournalServeur();
    ASSERT_EQ(ModelRanking::amis.size(), static_cast<std::size_t>(kInactifs + 3)) << "the player, two friends, 120 asleep";

    auto requete = std::make_shared<DataPopup_Ranking>();
    requete->page = PagesRanking::AMIS;
    PopUpsManager::InstancierPopUp(requete);
    ASSERT_TRUE(until([] { return popup() != nullptr; }));
    PopupRanking* p = popup();
    auto* page = dynamic_cast<RankingAmis*>(p->contentAmis.get());
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(RankingAmis::amisAactiver.size(), static_cast<std::size_t>(kInactifs));
    RankingAmisListeItem* reactiver = nullptr;
    for (auto& r : page->liste_items)
        if (r && r->_ami && r->_ami->is_fake) reactiver = r.get();
    ASSERT_NE(reactiver, nullptr);
    ASSERT_TRUE(reactiver->bouton->enabled());

    // The reactivation: three app requests the graph takes, each reported, then one refresh.
    const std::size_t affichesAvant = ranking("affiche").size();
    reactiver->OnButtonClicked();
    ASSERT_TRUE(until([&] { return ranking("affiche").size() > affichesAvant; })) << JournalServeur();
    waitFrames(120);
    EXPECT_EQ(ranking("affiche").size(), affichesAvant + 1) << "one refresh at the end";
    EXPECT_EQ(graphEnvois(), 3u);
    std::vector<std::size_t> lots;
    for (const auto& r : ranking("invite")) lots.push_back(compte(r.form.Valeur("invite_recu") ? *r.form.Valeur("invite_recu") : ""));
    EXPECT_EQ(lots, (std::vector<std::size_t>{49, 49, 22})) << "the ids the graph confirmed, reported";
    EXPECT_EQ(DeviceEventLog::Count("social.app_request to "), 3u);
    EXPECT_EQ(server->graph().requestsOf(std::to_string(kPremierInactif)).size(), 1u);
    EXPECT_EQ(server->graph().requestsOf(std::to_string(kPremierInactif + kInactifs - 1)).size(), 1u);
    ASSERT_TRUE(until([] { return !ScreenLoader::OverlayShown(); }));
    EXPECT_TRUE(RankingAmis::amisAactiver.empty()) << "the ids reported lose their flag on the refresh";

    // The friends' bonus: two friends who play.
    const int bonus = ModelRanking::gain_amis;
    ASSERT_GT(bonus, 0);
    const int gemsAvant = ModelJoueur::NbGems;
    p->CollecterBonusAmis();
    ASSERT_TRUE(until([&] { return texteGain() == "+ " + std::to_string(bonus); })) << JournalServeur();
    EXPECT_EQ(ModelRanking::gain_amis, 0);
    EXPECT_EQ(ModelJoueur::NbGems, gemsAvant + bonus);
    EXPECT_EQ(ranking("collecte_ami").size(), 1u);
    ASSERT_TRUE(until([] { return !ScreenLoader::OverlayShown(); }));

    // The invite row, last: the dialog for friends who do not play, no one named.
    page = dynamic_cast<RankingAmis*>(p->contentAmis.get());
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->liste_items.empty());
    RankingAmisListeItem* inviter = page->liste_items.back().get();
    ASSERT_NE(inviter, nullptr);
    ASSERT_FALSE(inviter->_ami.has_value());
    platform::SocialSdkStandIn::ScriptAnswers({"cancel"});
    inviter->OnButtonClicked();
    ASSERT_TRUE(until([] { return DeviceEventLog::Count("social.app_request filter app_non_users") == 1; }))
        << JournalServeur();
    waitFrames(60);
    EXPECT_EQ(DeviceEventLog::Count("social.app_request "), 4u) << "no picker of friends who play";
    EXPECT_EQ(ranking("invite").size(), 3u) << "a cancelled dialog reports nobody";
    EXPECT_TRUE(resets.empty());
}

}  // namespace
}  // namespace localserver::testing
