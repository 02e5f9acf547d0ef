// The client's real exchange service (queue, ping, libcurl transport, reply
// checks, dispatch) against the local server in this process, on the manual
// game clock: the start-up road fills the models, and each fault switch ends in
// the result code the game shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameServer.h"
#include "app/WWWLoader.h"
#include "match3/model/ModelPartieMatch3.h"
#include "net/ControllerExternalData.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/PHP_Base.h"
#include "net/PHP_Login_Mobile_V2.h"
#include "net/PHP_Match3_Init.h"
#include "net/ParamServeur.h"
#include "net/PingUtility.h"
#include "net/RetourServeur.h"
#include "net/Settings.h"
#include "net/ShellEchange.h"
#include "platform/CurlHttpClient.h"
#include "platform/PersistentData.h"
#include "platform/SavedPreferences.h"
#include "support/EngineFixture.h"

namespace localserver::testing {
namespace {

class ExchangeRoadTest : public testing_support::EngineFixture {
protected:
    ExchangeRoadTest() {
        // The server first: it reads the endpoint table at start and puts it back.
        ServerOptions options;
        options.quiet = true;
        options.hangLimitMs = 5000;
        server = std::make_unique<GameServer>(options);
        std::string error;
        started = server->start(&error);
        EXPECT_TRUE(started) << error;

        platform::setSavedPreferences(&prefs);
        Settings::SetAutoriserHttpLoopback(true);
        ParamServeur::RestaurerValeursIntegrees();
        ParamServeur::SetURLBase(server->baseUrl());
        http = std::make_shared<platform::CurlHttpClient>();
        platform::installHttpPolling(engine(), http);
        ControllerExternalData::ResetForTesting();
        PingUtility::ResetForTesting();
        ControllerExternalData::SetHttpClient(http);
        // The login reply reloads the language's texts: they come from the
        // server too, through a scratch cache (a failed load would disconnect).
        cache = std::filesystem::temp_directory_path() / ("zf-exchange-road-" + std::to_string(::getpid()));
        std::filesystem::remove_all(cache);
        platform::PersistentData::setFolder(cache.string());
        WWWLoader::SetHttpClient(http);
        ControllerExternalData::ModeInit = true;
        ControllerExternalData::LoginReady = false;
        PHP_Base::static_session.reset();
        ModelPrincipal::Init();
        ModelJoueur::Init();
        ModelPartieMatch3::Clear();
        ShellEchange::ResetGameFromError =
            platform::Delegate<std::int32_t>::lambda([this](std::int32_t c) { resets.push_back(c); });
        ShellEchange::InstancierPopUp = platform::Delegate<const ShellEchange::Dialogue&>::lambda(
            [this](const ShellEchange::Dialogue&) { ++dialogs; });
    }

    ~ExchangeRoadTest() override {
        ControllerExternalData::ResetForTesting();
        PingUtility::ResetForTesting();
        ControllerExternalData::SetHttpClient(nullptr);
        WWWLoader::SetHttpClient(nullptr);
        platform::PersistentData::resetFolder();
        std::error_code ec;
        std::filesystem::remove_all(cache, ec);
        ControllerExternalData::LoginReady = false;
        ControllerExternalData::ModeInit = true;
        ShellEchange::Reinitialiser();
        Settings::SetAutoriserHttpLoopback(false);
        ParamServeur::RestaurerValeursIntegrees();
        PHP_Base::static_session.reset();
        ModelPartieMatch3::Clear();
        ModelJoueur::Init();
        ModelPrincipal::Init();
        platform::setSavedPreferences(nullptr);
        http.reset();  // its kept-alive connections close before the server stops
        server->stop();
    }

    void frame(double dt) {
        if (http->inFlight() > 0) http->waitForActivity(2);
        engine().step(dt);
    }
    bool pumpUntil(const std::function<bool()>& done, double dt = 0, int maxFrames = 4000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            frame(dt);
        }
        return done();
    }

    // Sends through the exchange and runs frames until its callback or a failure.
    bool exchange(const std::shared_ptr<PHP_Base>& request, double dt = 0) {
        auto answered = std::make_shared<bool>(false);
        request->callback_data =
            platform::Delegate<const platform::Json&>::lambda([answered](const platform::Json&) { *answered = true; });
        const auto failuresBefore = resets.size();
        const int dialogsBefore = dialogs;
        EXPECT_TRUE(ControllerExternalData::SendAction(request));
        pumpUntil([&] { return *answered || resets.size() > failuresBefore || dialogs > dialogsBefore; }, dt);
        return *answered;
    }

    // INIT and LOGIN_V2 in start-up mode, then what the shell does once the texts are in.
    void startUp() {
        ASSERT_TRUE(exchange(std::make_shared<PHP_Base>(ActionsServeur::INIT)));
        auto login = std::make_shared<PHP_Login_Mobile_V2>();
        login->UID = "device-exchange";
        ASSERT_TRUE(exchange(login));
        ControllerExternalData::LoginReady = true;
        ControllerExternalData::ModeInit = false;
    }

    void arm(const std::string& kind, const std::string& extra = {}) {
        // Armed in-process: what a test would post to the control endpoint.
        FaultRule rule;
        rule.target = "MATCH3";
        rule.kind = *faultKindFromName(kind);
        rule.remaining = -1;
        if (kind == "marker") rule.marker = extra;
        if (kind == "delay") rule.delayMs = 30;
        if (kind == "retry" && !extra.empty()) rule.remaining = 1;
        server->faults().add(rule);
    }

    platform::MemoryPreferences prefs;
    std::unique_ptr<GameServer> server;
    bool started = false;
    std::shared_ptr<platform::CurlHttpClient> http;
    std::filesystem::path cache;
    std::vector<std::int32_t> resets;
    int dialogs = 0;
};

TEST_F(ExchangeRoadTest, InitLoginAndLevelDisplayFillTheModels) {
    ASSERT_TRUE(started);
    startUp();
    EXPECT_TRUE(resets.empty());
    EXPECT_GT(ModelJoueur::IDJoueur, 0);
    EXPECT_EQ(ModelJoueur::NbGems, 50);
    EXPECT_EQ(ModelPrincipal::EtatJoueur, 1);
    EXPECT_EQ(ModelPrincipal::EtatJeu, 2);
    EXPECT_EQ(ParamServeur::GetURL(ActionsServeur::MATCH3).rfind(server->baseUrl(), 0), 0u);

    ASSERT_TRUE(exchange(std::make_shared<PHP_Match3_Init>()));
    EXPECT_TRUE(ModelPartieMatch3::partie_dispo);
    EXPECT_EQ(ModelPartieMatch3::niveau, 1);
    EXPECT_EQ(ModelPartieMatch3::lignes, 5);
    EXPECT_EQ(ModelPartieMatch3::colonnes, 5);
    EXPECT_EQ(ModelPartieMatch3::Move(), 10);
    EXPECT_EQ(ModelPartieMatch3::plan.size(), 25u);
    EXPECT_TRUE(resets.empty());
}

struct FaultCase {
    const char* kind;
    const char* extra;
    int code;          // the result code the game resets with; 0: the reply is accepted
    double dt;         // game seconds a frame, for the cases that wait on time-outs
    bool dialog;       // ends in the connection-lost dialog instead of a code
};

class ExchangeFaultTest : public ExchangeRoadTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(ExchangeFaultTest, EachSwitchEndsInItsResultCode) {
    ASSERT_TRUE(started);
    startUp();
    const FaultCase& c = GetParam();
    arm(c.kind, c.extra);
    const bool answered = exchange(std::make_shared<PHP_Match3_Init>(), c.dt);
    if (c.code == 0 && !c.dialog) {
        EXPECT_TRUE(answered) << c.kind;
        EXPECT_TRUE(resets.empty()) << c.kind;
        EXPECT_TRUE(ModelPartieMatch3::partie_dispo) << c.kind;
        return;
    }
    EXPECT_FALSE(answered) << c.kind;
    if (c.dialog) {
        EXPECT_EQ(dialogs, 1) << c.kind;
        return;
    }
    ASSERT_FALSE(resets.empty()) << c.kind;
    EXPECT_EQ(resets.back(), c.code) << c.kind;
}

using R = RetourServeur;
INSTANTIATE_TEST_SUITE_P(
    Switches, ExchangeFaultTest,
    ::testing::Values(FaultCase{"refused_version", "", static_cast<int>(R::WRONG_VERSION), 0, false},
                      FaultCase{"marker", "ERREUR SITE FERME", static_cast<int>(R::SITE_FERME), 0, false},
                      FaultCase{"marker", "ERREUR SITE DECO", static_cast<int>(R::SITE_DECO), 0, false},
                      FaultCase{"marker", "WRONG DATAS XML", static_cast<int>(R::MULTI_NAVIGATEUR), 0, false},
                      FaultCase{"garbage", "", static_cast<int>(R::JSON_DATA_ERROR), 0, false},
                      FaultCase{"wrong_id", "", static_cast<int>(R::WRONG_XML), 0, false},
                      FaultCase{"no_service", "", static_cast<int>(R::ACTION_NON_VALIDE), 0, false},
                      FaultCase{"browser_conflict", "", static_cast<int>(R::MULTI_NAVIGATEUR), 0, false},
                      FaultCase{"retry", "", static_cast<int>(R::ACTION_NON_VALIDE), 0.25, false},
                      FaultCase{"retry", "once", 0, 0.25, false},
                      FaultCase{"delay", "", 0, 0, false},
                      FaultCase{"close", "", static_cast<int>(R::DECO), 0.25, false},
                      FaultCase{"http500", "", static_cast<int>(R::DECO), 0.25, false},
                      FaultCase{"hang", "", 0, 0.5, true}),
    [](const ::testing::TestParamInfo<FaultCase>& info) {
        std::string name = std::string(info.param.kind) + (info.param.extra[0] ? std::string("_") + info.param.extra : "");
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

}  // namespace
}  // namespace localserver::testing
