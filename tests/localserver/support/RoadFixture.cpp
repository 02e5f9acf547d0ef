/*
 * Runs the game's networking code against a GameServer living in the test process. startServer
 * must come before connectClient, which reads the server's address and creates the HTTP client
 * that frame relies on. From then on a request goes out through exchange, which runs frames until
 * the reply's callback, a reset or a counted dialog is seen. The exchange, the session and the
 * player's models are static state shared by every test, so freshExchange puts them back to their
 * launch state and the destructor undoes the rest.
 */
#include "localserver/support/RoadFixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <utility>

#include "app/WWWLoader.h"
#include "net/ControllerExternalData.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/PHP_ConnectFB.h"
#include "net/PHP_Login_Mobile_V2.h"
#include "net/ActionsServeur.h"
#include "net/ParamServeur.h"
#include "net/PingUtility.h"
#include "net/Settings.h"
#include "net/ShellEchange.h"
#include "platform/DeviceServices.h"
#include "platform/PersistentData.h"
#include "platform/SocialSdkStandIn.h"
#include "platform/StandInDeviceServices.h"
#include "social/FacebookController.h"
#include "social/ModelFB.h"

namespace localserver::testing {

// The preferences are registered by address, so the destructor has to unregister them before the
// prefs member is destroyed.
RoadFixture::RoadFixture(std::string device) : device_(std::move(device)) { platform::setSavedPreferences(&prefs); }

RoadFixture::~RoadFixture() {
    // SocialPlayer raises this flag before its first assertion, so a social set-up that stopped
    // halfway is undone here as well.
    if (social_) {
        FacebookController::ResetForTesting();
        ModelFB::Reset();
        platform::SocialSdkStandIn::SetGraphServer(nullptr, "");
        platform::SocialSdkStandIn::ResetForTesting();
        platform::DeviceServices::Reset();
    }
    ModelPrincipal::Init();
    ControllerExternalData::ResetForTesting();
    PingUtility::ResetForTesting();
    ControllerExternalData::SetHttpClient(nullptr);
    if (client_.textCache) {
        WWWLoader::SetHttpClient(nullptr);
        platform::PersistentData::resetFolder();
    }
    ControllerExternalData::LoginReady = false;
    ControllerExternalData::ModeInit = true;
    ShellEchange::Reinitialiser();
    Settings::SetAutoriserHttpLoopback(false);
    ParamServeur::RestaurerValeursIntegrees();
    PHP_Base::static_session.reset();
    ModelJoueur::Init();
    platform::setSavedPreferences(nullptr);
    http.reset();  // its kept-alive connections close before the server stops
    if (server) server->stop();
    // With an error code, a folder that can't be removed is passed over; the throwing form could
    // end the whole test run from inside a destructor.
    std::error_code ec;
    for (const auto& d : scratches_) std::filesystem::remove_all(d, ec);
}

// The name and the process number make the path, so a second call with the same name in one test
// empties the first folder and returns it again.
std::filesystem::path RoadFixture::scratch(const std::string& name) {
    auto d = std::filesystem::temp_directory_path() / ("zf-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    scratches_.push_back(d);
    return d;
}

bool RoadFixture::startServer(const ServerOptions& options) {
    // The running server is stopped before its successor is built, so a restart on the same data
    // folder never has two servers working in it.
    if (server) server->stop();
    serverData_ = options.dataDir;
    server = std::make_unique<GameServer>(options);
    std::string error;
    started = server->start(&error);
    EXPECT_TRUE(started) << error;
    // http exists only once connectClient has run, so this applies to restarts: the new server's
    // address replaces the old one, while the client's session and models stay as they were.
    if (http) ParamServeur::SetURLBase(server->baseUrl());
    return started;
}

void RoadFixture::connectClient(Client client) {
    client_ = client;
    Settings::SetAutoriserHttpLoopback(true);
    // The built-in values are restored first so that the local address set next is the one that
    // stays.
    ParamServeur::RestaurerValeursIntegrees();
    ParamServeur::SetURLBase(server->baseUrl());
    http = std::make_shared<platform::CurlHttpClient>();
    platform::installHttpPolling(engine(), http);
    freshExchange();
    if (client.textCache) {
        platform::PersistentData::setFolder(scratch(device_ + "-cache").string());
        WWWLoader::SetHttpClient(http);
    }
    // This delegate and the dialog one capture the fixture itself, so they must not outlive it;
    // the destructor calls ShellEchange::Reinitialiser for that reason.
    ShellEchange::ResetGameFromError =
        platform::Delegate<std::int32_t>::lambda([this](std::int32_t c) { resets.push_back(c); });
    if (client.countDialogs)
        ShellEchange::InstancierPopUp = platform::Delegate<const ShellEchange::Dialogue&>::lambda(
            [this](const ShellEchange::Dialogue&) { ++dialogs; });
}

// Used at connection and again for each SocialPlayer call, so that a new device inherits neither
// the session nor the player of the one before. StartUp and SocialPlayer set the two flags the
// other way once the login is answered.
void RoadFixture::freshExchange() {
    ControllerExternalData::ResetForTesting();
    PingUtility::ResetForTesting();
    ControllerExternalData::SetHttpClient(http);
    ControllerExternalData::ModeInit = true;
    ControllerExternalData::LoginReady = false;
    PHP_Base::static_session.reset();
    ModelPrincipal::Init();
    ModelJoueur::Init();
}

// Waits for the network only while a request is out, then steps the engine. Without the wait, a
// loop with a dt of 0 could spend its 4000 frames before the server has answered.
void RoadFixture::frame(double dt) {
    if (http->inFlight() > 0) http->waitForActivity(2);
    engine().step(dt);
}

// The condition is tested before each frame and once more after the last, so one that already
// holds runs no frame, and one met by the final frame still counts.
bool RoadFixture::pumpUntil(const std::function<bool()>& done, double dt, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        frame(dt);
    }
    return done();
}

bool RoadFixture::exchange(const std::shared_ptr<PHP_Base>& request, double dt) {
    // The flag is shared with the callback, not captured by reference, because a reply may arrive
    // after this method has given up. Setting callback_data replaces a callback the caller had put
    // on the request.
    auto answered = std::make_shared<bool>(false);
    request->callback_data =
        platform::Delegate<const platform::Json&>::lambda([answered](const platform::Json&) { *answered = true; });
    // resets and dialogs add up over the whole test, so only an increase since this point ends the
    // wait. The result is then false unless the reply came too.
    const auto failuresBefore = resets.size();
    const int dialogsBefore = dialogs;
    EXPECT_TRUE(ControllerExternalData::SendAction(request));
    pumpUntil([&] { return *answered || resets.size() > failuresBefore || dialogs > dialogsBefore; }, dt);
    return *answered;
}

void RoadFixture::Login() {
    auto login = std::make_shared<PHP_Login_Mobile_V2>();
    login->UID = device_;
    // The saved player number once the first login gave one, as the device flow sends it.
    if (ModelJoueur::IDJoueur > 0) login->no_joueur = static_cast<int>(ModelJoueur::IDJoueur);
    ASSERT_TRUE(exchange(login));
}

void RoadFixture::SocialPlayer(const std::string& device, const std::string& fbId, bool link) {
    using FC = FacebookController;
    social_ = true;
    FC::ResetForTesting();
    ModelFB::Reset();
    platform::SocialSdkStandIn::ResetForTesting();
    platform::DeviceProfile p;
    p.socialFixture = std::string(ZF_LOCALSERVER_FIXTURES) + "/social.json";
    p.socialUserId = fbId;
    p.socialToken = "local-token-" + fbId;
    platform::StandInDeviceServices::Install(p);
    platform::SocialSdkStandIn::SetGraphServer(http, server->baseUrl() + "graph/");
    freshExchange();
    ASSERT_TRUE(exchange(std::make_shared<PHP_Base>(ActionsServeur::INIT)));
    // freshExchange has just cleared ModelJoueur, so a returning device's player number comes from
    // comptes_, filled after each successful login here.
    auto login = std::make_shared<PHP_Login_Mobile_V2>();
    login->UID = device;
    // A device seen before logs in with its saved player number, as the device flow does.
    if (auto it = comptes_.find(device); it != comptes_.end()) login->no_joueur = it->second;
    ASSERT_TRUE(exchange(login));
    comptes_[device] = static_cast<int>(ModelJoueur::IDJoueur);
    ControllerExternalData::LoginReady = true;
    ControllerExternalData::ModeInit = false;
    bool fini = false;
    FC::Init(platform::Callback::lambda([&fini] { fini = true; }), true);
    // Engine time has to advance here, unlike in a plain exchange: 0.02 a frame over the default
    // 4000 frames allows 80 seconds of it.
    ASSERT_TRUE(pumpUntil([&] { return fini; }, 0.02));
    ASSERT_TRUE(FC::IsConnected);
    ASSERT_EQ(FC::FB_ID, fbId);
    ModelJoueur::IsFBuser = true;
    // The session clears what it was sent before.
    ASSERT_TRUE(pumpUntil([&] { return server->graph().requestsOf(fbId).empty(); }, 0.02));
    if (!link) return;
    auto connect = std::make_shared<PHP_ConnectFB>();
    connect->fb_id = fbId;
    connect->token = "local-token-" + fbId;
    connect->etape = 1;
    ASSERT_TRUE(exchange(connect));
    // The link is read from the server's own logic, since an answered request alone doesn't prove
    // that the account was linked.
    ASSERT_EQ(server->logic()->fbLinkOf(ModelJoueur::IDJoueur), fbId) << "linked";
}

void RoadFixture::StartUp() {
    ASSERT_TRUE(exchange(std::make_shared<PHP_Base>(ActionsServeur::INIT)));
    Login();
    ControllerExternalData::LoginReady = true;
    ControllerExternalData::ModeInit = false;
}

// Reads the folder of the latest startServer call; a log that can't be opened gives an empty
// string.
std::string RoadFixture::JournalServeur() const {
    std::ifstream f(serverData_ / "server.log");
    return std::string(std::istreambuf_iterator<char>(f), {});
}

}  // namespace localserver::testing
