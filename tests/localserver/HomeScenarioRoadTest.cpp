// The home screen's chest and news cards played by the scenarios of
// tools/scenarios on the game's boot, against the local game server run as a
// child process: what the player sees at each screenshot step, and what the
// server received.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ServerProcess.h"
#include "app/AppBoot.h"
#include "app/GameController.h"
#include "app/HttpWebView.h"
#include "app/ScenarioRunner.h"
#include "app/ViewManager.h"
#include "app/Vues.h"
#include "foundation/SetTimeout.h"
#include "home/AnimeGainBonus.h"
#include "home/ModelNotif.h"
#include "home/Notification.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/Settings.h"
#include "platform/Clock.h"
#include "platform/CurlHttpClient.h"
#include "platform/DeviceInfo.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/PersistentData.h"
#include "platform/WebView.h"
#include "social/ModelSocial.h"

namespace {

namespace fs = std::filesystem;

struct Vu {
    Scenes ecran = Scenes::None;
    bool coffre = false;     // the chest is on screen
    bool gain = false;       // the gain animation plays
    int gemmes = 0;
    bool bonusEnAttente = false;
    std::size_t urlsOuvertes = 0;
    bool portailFb = false;  // the Facebook gate waits for the player
    std::string lienCarte;   // the link of the news card shown ("" between two)
};

class HomeScenarioRoadTest : public ::testing::Test {
protected:
    HomeScenarioRoadTest() {
        racine_ = fs::temp_directory_path() / ("zf-home-scenario-" + std::to_string(::getpid()));
        fs::remove_all(racine_);
    }
    ~HomeScenarioRoadTest() override {
        arreter();
        Settings::SetAutoriserHttpLoopback(false);
        platform::PersistentData::resetFolder();
        std::error_code ec;
        fs::remove_all(racine_, ec);
    }
    void arreter() {
        platform::Clock::useSystem();
        if (engine_) AppBoot::Shutdown();
        platform::WebView::SetFactory({});
        engine_.reset();
        http_.reset();
        SetTimeout::ResetForTesting();
        AppBoot::ResetForTesting();
        server_.stop();
    }
    // The server on a copy of the fixtures whose home part is changed by `modifier`.
    void demarrer(const std::function<void(platform::Json&)>& modifier = {}) {
        // Noon on the server: the chest's "once a day" never meets a midnight mid-run.
        std::vector<std::string> args{"--data-dir", (racine_ / "server").string(), "--quiet", "--start-time",
                                      "1800014400"};
        if (modifier) {
            const fs::path source = fs::path(ZF_SCENARIOS_DIR) / ".." / "localserver" / "fixtures";
            const fs::path copie = racine_ / "fixtures";
            fs::create_directories(copie);
            fs::copy(source, copie, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
            std::ifstream in(copie / "home.json");
            platform::Json home =
                platform::parseJson(std::string{std::istreambuf_iterator<char>(in), {}}).value_or(platform::Json());
            in.close();
            modifier(home);
            std::ofstream(copie / "home.json", std::ios::trunc) << platform::toCompactJson(home);
            args.insert(args.end(), {"--fixtures", copie.string()});
        }
        ASSERT_TRUE(server_.start(ZF_LOCALSERVER_BIN, args));
    }
    std::vector<std::string> jouer(const std::string& fichier) {
        AppBoot::ResetForTesting();
        SetTimeout::ResetForTesting();
        engine_ = std::make_unique<platform::Engine>();
        SetTimeout::Install(*engine_);
        http_ = std::make_shared<platform::CurlHttpClient>();
        AppBoot::Options o;
        o.serverUrl = server_.baseUrl();
        o.dataDir = (racine_ / "device").string();
        std::string error;
        if (!AppBoot::Build(*engine_, o, http_, &error)) return {"boot: " + error};
        auto http = http_;
        platform::WebView::SetFactory([http] { return std::make_unique<HttpWebView>(http); });
        std::ifstream in(std::string(ZF_SCENARIOS_DIR) + "/" + fichier, std::ios::binary);
        const std::string script{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ScenarioRunner runner(*engine_);
        platform::Engine* engine = engine_.get();
        // The frames run faster than the real clock: the game's wall clock
        // follows them, as it would in paced play, so promotions end on time.
        platform::Clock::set(platform::Clock::now());
        runner.stepper = [engine, http](double dt) {
            // Up to 20 ms for a reply under way: on a loaded machine the
            // scenario's seconds must not run ahead of the server's answers.
            if (http->inFlight() > 0) http->waitForActivity(20);
            platform::Clock::advance(std::chrono::duration<double>(dt));
            engine->step(dt);
        };
        runner.screenshot = [this, engine](const std::string&) {
            Vu v;
            v.ecran = GameController::_vueActuelleId;
            if (auto* c = engine->find("zanfora_view/ui_paysage/Groupe/daily_bonus")) v.coffre = c->activeInHierarchy();
            v.gain = AnimeGainBonus::Instance && AnimeGainBonus::Instance->EnCours();
            v.gemmes = ModelJoueur::NbGems;
            v.bonusEnAttente = ModelPrincipal::bonus_du_jour && ModelPrincipal::bonus_du_jour->hasGain();
            v.urlsOuvertes = platform::Device::openedUrls().size();
            v.portailFb = static_cast<bool>(ViewManager::_OnUseFBCompleteAction);
            auto* g1 = engine->find("zanfora_view/ui_paysage/carousel_notifs/groupe1");
            auto* g2 = engine->find("zanfora_view/ui_paysage/carousel_notifs/groupe2");
            if ((g1 != nullptr) != (g2 != nullptr))
                if (auto* n = (g1 ? g1 : g2)->getComponent<Notification>(); n && n->notif) v.lienCarte = n->notif->urlLink;
            vus.push_back(v);
            return true;
        };
        return runner.RunText(script);
    }
    std::vector<std::string> actions() {
        httplib::Client client("127.0.0.1", server_.port());
        auto res = client.Get("/__control/requests");
        std::vector<std::string> out;
        if (!res) return out;
        for (const auto& r : platform::parseJson(res->body).value_or(platform::Json::array()))
            out.push_back(r.value("action", std::string()));
        return out;
    }
    static std::size_t compte(const std::vector<std::string>& v, const std::string& a) {
        return static_cast<std::size_t>(std::count(v.begin(), v.end(), a));
    }

    fs::path racine_;
    localserver::ServerProcess server_;
    std::unique_ptr<platform::Engine> engine_;
    std::shared_ptr<platform::CurlHttpClient> http_;
    std::vector<Vu> vus;
};

// A new player's first day: the chest, a burst of taps, one claim, the gems
// in the wallet, the chest gone; the restart that day brings no chest.
TEST_F(HomeScenarioRoadTest, TheDailyChestIsClaimedOnceAndComesBackNoMoreThatDay) {
    demarrer();
    EXPECT_EQ(jouer("coffre_du_jour.json"), std::vector<std::string>{});
    ASSERT_EQ(vus.size(), 4u);
    EXPECT_EQ(vus[0].ecran, Scenes::Home);
    EXPECT_TRUE(vus[0].coffre);
    EXPECT_TRUE(vus[0].bonusEnAttente);
    const int avant = vus[0].gemmes;
    EXPECT_TRUE(vus[1].gain) << "the gain plays";
    EXPECT_FALSE(vus[1].bonusEnAttente);
    EXPECT_EQ(vus[1].gemmes, avant + 5) << "the claim's reply fills the wallet";
    EXPECT_FALSE(vus[2].coffre) << "the chest goes with the gain";
    EXPECT_FALSE(vus[2].gain);
    EXPECT_EQ(vus[3].ecran, Scenes::Home);
    EXPECT_FALSE(vus[3].coffre) << "no second chest that day";
    EXPECT_FALSE(vus[3].bonusEnAttente);
    EXPECT_EQ(vus[3].gemmes, avant + 5);
    const auto a = actions();
    EXPECT_EQ(compte(a, "DAILY_BONUS"), 1u);
    EXPECT_EQ(compte(a, "INIT"), 2u) << "the long pause restarted the start-up";
}

// Three cards, the promotion ending 20 s after the login (skipped): the http
// card opens the browser, "flash::social" asks the Facebook gate; with unread
// mail the same taps do nothing.
TEST_F(HomeScenarioRoadTest, NewsCardsOpenTheirLinksAndNothingWhileMailIsUnread) {
    for (int courrier : {0, 1}) {
        SCOPED_TRACE(courrier);
        vus.clear();
        platform::Device::reset();
        demarrer([courrier](platform::Json& home) {
            home["mail"] = courrier;
            home["notif"][1]["duree"] = 20;
        });
        EXPECT_EQ(jouer("carrousel_notifs.json"), std::vector<std::string>{});
        ASSERT_EQ(vus.size(), 3u);
        EXPECT_EQ(vus[0].ecran, Scenes::Home);
        EXPECT_EQ(vus[0].lienCarte, "https://127.0.0.1/news");
        EXPECT_EQ(vus[1].lienCarte, "flash::social") << "the promotion ended: skipped";
        if (courrier == 0) {
            EXPECT_EQ(vus[1].urlsOuvertes, 1u);
            ASSERT_FALSE(platform::Device::openedUrls().empty());
            EXPECT_EQ(platform::Device::openedUrls().front(), "https://127.0.0.1/news");
            EXPECT_TRUE(vus[2].portailFb) << "the social card asks for Facebook";
        } else {
            EXPECT_EQ(vus[1].urlsOuvertes, 0u);
            EXPECT_FALSE(vus[2].portailFb);
        }
        EXPECT_EQ(compte(actions(), "SOCIAL"), 0u);
        arreter();
        ViewManager::_OnUseFBCompleteAction = {};
        fs::remove_all(racine_);
    }
}

}  // namespace
