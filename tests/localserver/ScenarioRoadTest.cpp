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
#include "app/ScreenLoader.h"
#include "net/ModelJoueur.h"
#include "platform/SavedPreferences.h"
#include "net/SharedObjects.h"
#include "ui/BoutonBase.h"
#include "home/HomeView.h"
#include "home/MenuHome.h"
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
    KindOfPopup popup = KindOfPopup::Vide;  // the pop-up on screen
    int nouveauMail = 0;
    std::string langue;
    bool voile = false;  // the input-blocking overlay
    bool menuLibre = false;  // the home menu's settings button answers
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
            if (PopUpsManager::ActualPopUp_Data) v.popup = PopUpsManager::ActualPopUp_Data->ID;
            v.nouveauMail = ModelJoueur::NewMail;
            v.langue = ModelJoueur::Langue;
            v.voile = ScreenLoader::OverlayShown();
            if (HomeView::Instance && HomeView::Instance->_menuDepliant)
                if (auto* o = HomeView::Instance->_menuDepliant->GO_boutonReglages.get())
                    if (auto* b = o->getComponent<BoutonBase>()) v.menuLibre = b->enabled();
            vus.push_back(v);
            return true;
        };
        return runner.RunText(script);
    }

    static std::string texte(int id) { return ModelTexte::GetTexte(id).value_or("?"); }

    // The server again, over a copy of the fixtures whose home part gives mail.
    void serveurAvecCourrier() {
        server_.stop();
        const fs::path fixtures = racine_ / "fixtures";
        fs::create_directories(racine_);
        fs::copy(ZF_LOCALSERVER_FIXTURES, fixtures, fs::copy_options::recursive);
        std::ifstream in(fixtures / "home.json");
        auto home = platform::parseJson(std::string{std::istreambuf_iterator<char>(in), {}}).value_or(platform::Json::object());
        home["mail"] = 1;
        std::ofstream(fixtures / "home.json") << home.dump();
        ASSERT_TRUE(server_.start(ZF_LOCALSERVER_BIN, {"--data-dir", (racine_ / "server").string(), "--quiet",
                                                       "--fixtures", fixtures.string()}));
    }
    // The server's record of the requests of one action: its form fields.
    std::vector<platform::Json> demandes(const std::string& action) {
        httplib::Client client("127.0.0.1", server_.port());
        auto res = client.Get("/__control/requests");
        std::vector<platform::Json> d;
        if (!res) return d;
        for (const auto& r : platform::parseJson(res->body).value_or(platform::Json::array()))
            if (r.value("action", std::string()) == action) d.push_back(r.value("fields", platform::Json::object()));
        return d;
    }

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

// Unread mail locks the home menu: the mailbox opens, the new mail is fetched
// and shown, closed, opened again and marked read; the list and then the home
// screen are free again.
TEST_F(ScenarioRoadTest, UnreadMailIsReadThroughTheMailboxAndTheLockLifts) {
    serveurAvecCourrier();
    ASSERT_TRUE(server_.running());
    EXPECT_EQ(jouer("courrier.json"), std::vector<std::string>{});
    ASSERT_EQ(vus.size(), 6u);
    EXPECT_EQ(vus[0].nouveauMail, 1) << "the login says mail waits";
    EXPECT_FALSE(vus[1].menuLibre) << "the home menu is locked";
    EXPECT_EQ(vus[1].popup, KindOfPopup::Messagerie);
    EXPECT_EQ(vus[2].popup, KindOfPopup::LectureMessage);
    EXPECT_EQ(vus[3].popup, KindOfPopup::Messagerie);
    EXPECT_EQ(vus[3].nouveauMail, 1) << "still unread after the first opening";
    EXPECT_EQ(vus[4].popup, KindOfPopup::Messagerie);
    EXPECT_EQ(vus[4].nouveauMail, 0);
    EXPECT_EQ(vus[5].popup, KindOfPopup::Vide);
    EXPECT_EQ(vus[5].ecran, Scenes::Home);
    EXPECT_FALSE(vus[5].voile);
    EXPECT_TRUE(vus[5].menuLibre) << "the home menu is free again";
    std::vector<std::string> suite;
    for (const auto& f : demandes("GET_MESSAGES")) suite.push_back(f.value("choix", std::string()));
    EXPECT_EQ(suite, (std::vector<std::string>{"1", "2", "3"})) << "one list, one fetch, one read mark";
}

// The settings: the UK flag turns the game to English, the US flag then asks
// nothing of the server, the French one turns it back; both switches go off.
TEST_F(ScenarioRoadTest, TheSettingsChangeTheLanguageAndTheSwitches) {
    ASSERT_TRUE(server_.running());
    EXPECT_EQ(jouer("reglages.json"), std::vector<std::string>{});
    ASSERT_EQ(vus.size(), 6u);
    EXPECT_EQ(vus[0].popup, KindOfPopup::Settings);
    EXPECT_EQ(vus[1].langue, "en");
    EXPECT_FALSE(vus[1].voile) << "the English texts came";
    EXPECT_EQ(vus[2].langue, "en");
    EXPECT_EQ(vus[3].langue, "fr");
    EXPECT_FALSE(vus[3].voile);
    std::vector<std::string> langues;
    for (const auto& f : demandes("CHANGE_LANGE")) langues.push_back(f.value("lang", std::string()));
    EXPECT_EQ(langues, (std::vector<std::string>{"en", "fr"})) << "none for the US flag";
    EXPECT_EQ(platform::savedPreferences().GetString("langue"), "fr_FR");
    EXPECT_EQ(texte(ModelTexte::SETTINGS_TITRE), "Réglages") << "the texts are French";
    EXPECT_FALSE(SharedObjects::EtatMusic());
    EXPECT_FALSE(SharedObjects::EtatSon());
    EXPECT_EQ(vus[5].ecran, Scenes::Home);
    EXPECT_EQ(vus[5].popup, KindOfPopup::Vide);
}

}  // namespace
