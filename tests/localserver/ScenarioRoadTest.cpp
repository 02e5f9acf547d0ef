// The scenarios of tools/scenarios played on the game's boot against the local
// game server run as a child process, as `zanfora --scenario` plays them; the
// screenshot steps record what a player would see at that moment.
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
#include "app/ComportementsIFramesMobile.h"
#include "app/DataPopUp_Dialog.h"
#include "app/GameController.h"
#include "app/HttpWebView.h"
#include "app/PopUpsManager.h"
#include "app/ScenarioRunner.h"
#include "foundation/SetTimeout.h"
#include "app/Vues.h"
#include "net/ModelTexte.h"
#include "platform/Json.h"
#include "net/Settings.h"
#include "platform/CurlHttpClient.h"
#include "platform/Engine.h"
#include "platform/PersistentData.h"
#include "platform/WebView.h"

namespace {

namespace fs = std::filesystem;

// What a screenshot step saw.
struct Vu {
    double temps = 0;
    std::string dialogue;  // the text of the dialog shown, "" when none
    bool page = false;     // a web page is open
    std::string textePage;
    Scenes ecran = Scenes::None;
};

class ScenarioRoadTest : public ::testing::Test {
protected:
    ScenarioRoadTest() {
        racine_ = fs::temp_directory_path() / ("zf-scenario-road-" + std::to_string(::getpid()));
        fs::remove_all(racine_);
        EXPECT_TRUE(server_.start(ZF_LOCALSERVER_BIN, {"--data-dir", (racine_ / "server").string(), "--quiet"}));
    }
    ~ScenarioRoadTest() override {
        if (engine_) AppBoot::Shutdown();
        platform::WebView::SetFactory({});
        engine_.reset();
        http_.reset();
        SetTimeout::ResetForTesting();
        AppBoot::ResetForTesting();
        Settings::SetAutoriserHttpLoopback(false);
        platform::PersistentData::resetFolder();
        server_.stop();
        std::error_code ec;
        fs::remove_all(racine_, ec);
    }

    void armer(const std::string& form) {
        httplib::Client client("127.0.0.1", server_.port());
        auto r = client.Post("/__control/fault", form, "application/x-www-form-urlencoded");
        ASSERT_TRUE(r);
        ASSERT_EQ(r->status, 200) << r->body;
    }

    // Boots the game and plays the scenario file; answers its problems.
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
        // A real server answers in real time: a frame waits a little for the
        // network while a request is out, as paced play would.
        runner.stepper = [engine, http](double dt) {
            if (http->inFlight() > 0) http->waitForActivity(5);
            engine->step(dt);
        };
        runner.screenshot = [this, engine](const std::string&) {
            Vu v;
            v.temps = engine->time().time;
            if (auto d = std::dynamic_pointer_cast<DataPopUp_Dialog>(PopUpsManager::ActualPopUp_Data))
                v.dialogue = d->texte.value_or("");
            v.page = ComportementsIFramesMobile::HasIframe();
            if (auto* w = dynamic_cast<HttpWebView*>(ComportementsIFramesMobile::WebView()))
                v.textePage = w->TexteAffiche();
            v.ecran = GameController::_vueActuelleId;
            vus.push_back(v);
            return true;
        };
        return runner.RunText(script);
    }

    static std::string texte(int id) { return ModelTexte::GetTexte(id).value_or("?"); }

    fs::path racine_;
    localserver::ServerProcess server_;
    std::unique_ptr<platform::Engine> engine_;
    std::shared_ptr<platform::CurlHttpClient> http_;
    std::vector<Vu> vus;
};

// A server that takes every request and never answers: the no-internet dialog
// comes with the start-up time-out, not after the minute of pings.
TEST_F(ScenarioRoadTest, AServerThatNeverAnswersGivesTheNoInternetDialogWithinTheStartupTimeOut) {
    ASSERT_TRUE(server_.running());
    armer("target=*&kind=hang&count=-1&ms=5000");
    armer("target=ping&kind=hang&count=-1&ms=5000");
    EXPECT_EQ(jouer("serveur_muet.json"), std::vector<std::string>{});
    ASSERT_EQ(vus.size(), 2u);
    EXPECT_LT(vus[0].temps, GameController::TIMEOUT_INIT);
    EXPECT_EQ(vus[0].dialogue, "");
    EXPECT_LT(vus[1].temps, GameController::TIMEOUT_INIT + 1);
    EXPECT_EQ(vus[1].dialogue, texte(ModelTexte::POPUP_INTERNET_NEEDED_TEXTE));
}

// The help link of the home screen opens the framed help page with its text;
// the frame's close button brings the home screen back.
TEST_F(ScenarioRoadTest, TheHelpPageOpensFromHomeAndItsCloseButtonReturns) {
    ASSERT_TRUE(server_.running());
    EXPECT_EQ(jouer("page_aide.json"), std::vector<std::string>{});
    ASSERT_EQ(vus.size(), 3u);
    EXPECT_EQ(vus[0].ecran, Scenes::Home);
    EXPECT_FALSE(vus[0].page);
    EXPECT_TRUE(vus[1].page);
    EXPECT_NE(vus[1].textePage.find("Zanfora help"), std::string::npos) << vus[1].textePage;
    EXPECT_NE(vus[1].textePage.find("Line up three or more stones"), std::string::npos);
    EXPECT_FALSE(vus[2].page);
    EXPECT_EQ(vus[2].ecran, Scenes::Home);
    EXPECT_EQ(vus[2].dialogue, "");
}

// The main road: home, Play tapped twice, the push question answered "yes",
// the registration reported, and the level's screen, once.
TEST_F(ScenarioRoadTest, PlayAsksForPushOnceThenOpensTheLevel) {
    EXPECT_EQ(jouer("jouer_notifs.json"), std::vector<std::string>{});
    ASSERT_EQ(vus.size(), 3u);
    EXPECT_EQ(vus[0].ecran, Scenes::Home);
    EXPECT_EQ(vus[1].ecran, Scenes::Home);
    EXPECT_EQ(vus[1].dialogue, texte(ModelTexte::POPUP_DEMANDE_NOTIFS_TEXTE));
    EXPECT_EQ(vus[2].ecran, Scenes::Match3);
    EXPECT_EQ(vus[2].dialogue, "");
    EXPECT_NE(Match3View::Instance, nullptr);
    // The server's record: the answer, then the registration, then the level, once each.
    httplib::Client client("127.0.0.1", server_.port());
    auto res = client.Get("/__control/requests");
    ASSERT_TRUE(res);
    std::vector<std::string> suite;
    for (const auto& r : platform::parseJson(res->body).value_or(platform::Json::array())) {
        const std::string action = r.value("action", std::string());
        const platform::Json& f = r.value("fields", platform::Json::object());
        const platform::Json& p = r.value("payload", platform::Json());
        if (action == "POPUP_NOTIFS")
            suite.push_back(action + " " + f.value("service", std::string()) + " " + f.value("notif_id", std::string()));
        if (action == "MATCH3") suite.push_back(action + " " + (p.is_object() ? p.value("cas", std::string()) : ""));
    }
    EXPECT_EQ(suite, (std::vector<std::string>{"POPUP_NOTIFS 1 ", "POPUP_NOTIFS 2 local-push-token", "MATCH3 affiche"}));
}

// The cave from a notification: the locked cave with its pre-cave pop-up, the
// PP exchange from its button, a purchase, too few crowns and the crowns
// information leading to the shop; ticket deliveries every 84 s meanwhile.
TEST_F(ScenarioRoadTest, TheLockedCaveLeadsToThePPExchangeAndItsPurchases) {
    EXPECT_EQ(jouer("caverne.json"), std::vector<std::string>{});
    ASSERT_EQ(vus.size(), 7u);
    EXPECT_EQ(vus[0].ecran, Scenes::CadeauxLock);
    EXPECT_EQ(vus[1].ecran, Scenes::CadeauxLock);
    EXPECT_EQ(vus[2].ecran, Scenes::AchatPP);
    EXPECT_EQ(vus[3].ecran, Scenes::AchatPP);
    EXPECT_EQ(vus[4].dialogue, texte(2066));
    EXPECT_EQ(vus[5].dialogue, texte(2069));
    EXPECT_EQ(vus[6].ecran, Scenes::AchatPP);
    httplib::Client client("127.0.0.1", server_.port());
    auto res = client.Get("/__control/requests");
    ASSERT_TRUE(res);
    std::vector<std::string> cave;
    int tickets = 0;
    bool caveOuverte = false;
    for (const auto& r : platform::parseJson(res->body).value_or(platform::Json::array())) {
        const std::string action = r.value("action", std::string());
        const platform::Json& p = r.value("payload", platform::Json());
        if (action == "CAVERNE") {
            caveOuverte = true;
            std::string c = p.is_object() ? p.value("cas", std::string()) : "";
            if (c == "achete_popup_nain") c += " " + p.value("choix", platform::Json()).dump();
            cave.push_back(c);
        }
        if (action == "LIVRAISON_TICKETS" && caveOuverte) ++tickets;
    }
    EXPECT_EQ(cave, (std::vector<std::string>{"affiche_caverne", "affiche_popup_nain", "achete_popup_nain 2"}));
    EXPECT_GE(tickets, 1) << "ticket deliveries go on on the cave screens";
}

}  // namespace
