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
#include "platform/ui/Input.h"
#include "platform/ui/RichTextLabel.h"
#include "match3/model/ModelChampisM3.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/BoardGrid.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/rules/ClickOnACase.h"
#include "match3/rules/Proposition.h"
#include "match3/rules/UtilM3.h"
#include "match3/runtime/ActionsServeurM3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/Shuffle.h"
#include "match3/view/Match3PieceView.h"
#include "match3/view/Match3View.h"
#include "match3/view/MessageDansVitre.h"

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

    // Frames (waiting for the network while a request is out) until cond holds.
    bool jusqua(const std::function<bool()>& cond, double secondes) {
        for (double t = 0; t < secondes; t += 1.0 / 60.0) {
            if (cond()) return true;
            if (http_->inFlight() > 0) http_->waitForActivity(5);
            engine_->step(1.0 / 60.0);
        }
        return cond();
    }
    void taper(platform::GameObject* o) {
        ASSERT_TRUE(o);
        const auto p = platform::ui::Input::screenPointOf(*o);
        platform::ui::Input::pointerDown(p);
        engine_->step(1.0 / 60.0);
        platform::ui::Input::pointerUp(p);
        engine_->step(1.0 / 60.0);
    }
    static bool enJeu() {
        return BoardState::Cases() && BoardState::bCanAct && !ControllerM3::InPause && ControllerM3::BeginningOver &&
               !ClickOnACase::HasMoved && BoardState::Actualdelaibeforenextaction <= -0.05f;
    }
    static std::string coups() {
        return MessageDansVitre::CoupsRestants ? MessageDansVitre::CoupsRestants->text() : std::string("?");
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

// The level's road as a player takes it: from the home screen into the
// level, moves played with the pointer on the pieces (the moves counter on
// the glass panel counts down, the harvested mushrooms counted on the
// harvest panel), then the menu's home button back to the home screen.
TEST_F(ScenarioRoadTest, APlayerEntersALevelPlaysMovesAndGoesBackHome) {
    ASSERT_EQ(jouer("jouer_notifs.json"), std::vector<std::string>{});
    ASSERT_EQ(GameController::_vueActuelleId, Scenes::Match3);
    ASSERT_TRUE(Match3View::Instance);
    // A level without a game in progress shows its Play button first.
    if (!ModelPartieMatch3::partie_dispo)
        if (auto* play = engine_->find("Canvas/Match3_portrait/fx/ParentPlay/Play")) taper(play);
    ASSERT_TRUE(jusqua(enJeu, 20)) << "the level never opened its input";
    const int avant = ModelPartieMatch3::Move();
    ASSERT_GT(avant, 2);
    EXPECT_EQ(coups(), std::to_string(avant));

    // Three moves, while the level goes on (its goal may be met first).
    int coup = 0;
    while (coup < 3 && ControllerM3::CanMove()) {
        ++coup;
        Shuffle::CopyMyArrayOfCasesInMyArray();
        UtilM3::lignes = Shuffle::MyArray.rows();
        UtilM3::colonnes = Shuffle::MyArray.cols();
        std::vector<Proposition> propositions;
        UtilM3::ListPropositions(UtilM3::plan2D_to_plan1D(Shuffle::MyArray), propositions);
        ASSERT_FALSE(propositions.empty()) << "no move on the board";
        auto piece = [](int id) -> platform::GameObject* {
            auto* v = dynamic_cast<Match3PieceView*>(
                BoardState::Cases()->at(UtilM3::getLI(id), UtilM3::getCO(id)).MyGo.get());
            return v ? v->object() : nullptr;
        };
        // As a player would: a pair the board turns down is followed by another.
        bool joue = false;
        for (std::size_t k = 0; k < propositions.size() && k < 6 && !joue; ++k) {
            taper(piece(propositions[k].id1));
            taper(piece(propositions[k].id2));
            joue = jusqua([&] { return ModelPartieMatch3::Move() == avant - coup; }, 2);
            if (!joue) ASSERT_TRUE(jusqua(enJeu, 5));
        }
        ASSERT_TRUE(joue) << "no swap accepted for move " << coup;
        ASSERT_TRUE(jusqua(enJeu, 30)) << "the board never settled after move " << coup;
        EXPECT_EQ(coups(), std::to_string(avant - coup));
    }
    EXPECT_GE(coup, 2);
    // The moves' grouped save waits for its quiet period; losing focus sends it at once.
    if (ControllerM3::CanMove()) {
        ASSERT_TRUE(ActionsServeurM3::SavePrete());
        engine_->sendApplicationFocus(false);
        EXPECT_FALSE(ActionsServeurM3::SavePrete());
        EXPECT_GE(ActionsServeurM3::SavesEnVol(), 1u);
        engine_->sendApplicationFocus(true);
        EXPECT_TRUE(jusqua([] { return ActionsServeurM3::SavesEnVol() == 0; }, 10));
    }
    // The harvest panel's count face shows what the harvest holds (the label
    // turns between the count and the objective).
    auto* champis = engine_->find("Canvas")->findChild("Match3_portrait/Always Show/Fond Mauve (1)/Champignons/Nombre");
    ASSERT_TRUE(champis);
    const auto* label = champis->getComponent<platform::ui::RichTextLabel>();
    EXPECT_TRUE(jusqua([&] { return label->text() == std::to_string(ModelChampisM3::quantite); }, 6));

    taper(engine_->find("Canvas/Match3_portrait/HUD_Movable/Bouton_Menu"));
    taper(engine_->find("Canvas/Match3_portrait/HUD_Movable/MenuDefilantm3/Bouton_Home"));
    ASSERT_TRUE(jusqua([] { return GameController::_vueActuelleId == Scenes::Home && GameController::CanChangeView(); }, 20));
    EXPECT_EQ(Match3View::Instance, nullptr);
}

}  // namespace
