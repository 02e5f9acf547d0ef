/*
 * Boots the server and the game's client side in one process and undoes both between tests. A test
 * starts the server, connects the client, then sends requests through exchange, which runs frames
 * until a callback, a recorded failure or a counted dialog. Much of the client's state is static,
 * so disconnectClient puts it back piece by piece, guided by the connected_ and social_ flags.
 * Folders are made on first use under one scratch root, which the destructor removes.
 */
#include "support/road/RoadFixture.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <utility>

#include "boot/AppBoot.h"
#include "app/ControllerChargement.h"
#include "app/LocaleParser.h"
#include "app/WWWLoader.h"
#include "net/ActionsServeur.h"
#include "net/ControllerExternalData.h"
#include "net/Formulaire.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/PHP_ConnectFB.h"
#include "net/PHP_Login_Mobile_V2.h"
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
#include "support/ScratchDir.h"
#include "support/road/NetworkPacing.h"

namespace localserver::testing {

// The preferences are a member of this fixture, so the destructor has to withdraw the pointer
// before the member dies.
RoadFixture::RoadFixture(std::string device) : device_(std::move(device)) {
    platform::setSavedPreferences(&prefs);
    // The features' reply readers, as the game's boot registers them.
    AppBoot::InstallReplyReaders();
}

// The client lets go before the server stops, and the folders go last because the server works in
// them. The error code keeps a failed removal from throwing out of a destructor, and the empty
// check covers a test that never asked for a folder.
RoadFixture::~RoadFixture() {
    disconnectClient();
    platform::setSavedPreferences(nullptr);
    if (server) server->stop();
    std::error_code ec;
    if (!root_.empty()) std::filesystem::remove_all(root_, ec);
}

// Can run twice or without a connected client: the flags guard the social and download parts, and
// the rest just returns to its defaults. The counts in resets and dialogs are left alone, which is
// why waits compare them with an earlier value.
void RoadFixture::disconnectClient() {
    if (social_) {
        FacebookController::ResetForTesting();
        ModelFB::Reset();
        platform::SocialSdkStandIn::SetGraphServer(nullptr, "");
        platform::SocialSdkStandIn::ResetForTesting();
        platform::DeviceServices::Reset();
        social_ = false;
    }
    ModelPrincipal::Init();
    ControllerExternalData::ResetForTesting();
    PingUtility::ResetForTesting();
    ControllerExternalData::SetHttpClient(nullptr);
    if (connected_) {
        WWWLoader::SetHttpClient(nullptr);
        LocaleParser::ResetForTesting();
        ControllerChargement::ResetForTesting();
        platform::PersistentData::resetFolder();
        connected_ = false;
    }
    ControllerExternalData::LoginReady = false;
    ControllerExternalData::ModeInit = true;
    ShellEchange::Reinitialiser();
    Settings::SetAutoriserHttpLoopback(false);
    ParamServeur::RestaurerValeursIntegrees();
    PHP_Base::static_session.reset();
    ModelJoueur::Init();
    http.reset();  // its kept-alive connections close before the server stops
}

std::filesystem::path RoadFixture::root() {
    if (root_.empty()) {
        root_ = testing_support::ScratchDir("zf-road-" + device_);
        std::filesystem::create_directories(root_);
    }
    return root_;
}

// Emptied on each call, so asking twice for one name loses what the first call's user wrote there.
std::filesystem::path RoadFixture::scratch(const std::string& name) {
    auto d = root() / name;
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d;
}

// Copied on the first call only; later calls return the same folder with the test's edits intact.
// Call it before serverOptions(), which names the copy only once it exists.
std::filesystem::path RoadFixture::fixtures() {
    if (fixtures_.empty()) {
        fixtures_ = root() / "fixtures";
        std::filesystem::remove_all(fixtures_);
        std::filesystem::copy(ZF_LOCALSERVER_FIXTURES, fixtures_, std::filesystem::copy_options::recursive);
    }
    return fixtures_;
}

ServerOptions RoadFixture::serverOptions() {
    ServerOptions options;
    options.quiet = true;
    options.hangLimitMs = 8000;
    options.dataDir = root() / "server";
    if (!fixtures_.empty()) options.fixtures = fixtures_;
    return options;
}

// The old server is stopped explicitly because the assignment builds the new one before it
// destroys the old, and both may use the same folder. With a client connected, the base address is
// moved to the new server; otherwise connectClient sets it later.
bool RoadFixture::startServer(const ServerOptions& options) {
    if (server) server->stop();
    serverData_ = options.dataDir;
    server = std::make_unique<GameServer>(options);
    std::string error;
    started = server->start(&error);
    EXPECT_TRUE(started) << error;
    if (started && http) ParamServeur::SetURLBase(server->baseUrl());
    return started;
}

// A transport error fails the test, while a status other than 200 is just answered as false for
// the caller to judge.
bool RoadFixture::control(const std::string& what, const std::vector<std::pair<std::string, std::string>>& fields) {
    if (!server) return false;
    Formulaire form;
    for (const auto& [k, v] : fields) form.AddField(k, v);
    httplib::Client client("127.0.0.1", server->port());
    client.set_connection_timeout(2, 0);
    client.set_read_timeout(10, 0);
    auto r = client.Post(("/__control/" + what).c_str(), form.EncodeURL(), "application/x-www-form-urlencoded");
    EXPECT_TRUE(r) << what << ": " << httplib::to_string(r.error());
    return r && r->status == 200;
}

// The server must have been started, since its address is read here. The built-in values are
// restored before the base address is set, and the curl client exists before freshExchange hands
// it to the exchange.
void RoadFixture::connectClient(Client client) {
    client_ = client;
    connected_ = true;
    Settings::SetAutoriserHttpLoopback(true);
    ParamServeur::RestaurerValeursIntegrees();
    ParamServeur::SetURLBase(server->baseUrl());
    http = std::make_shared<platform::CurlHttpClient>();
    platform::installHttpPolling(engine(), http);
    freshExchange();
    // Texts and images come from the server into this test's own data folder,
    // never from what an earlier run left in a cache.
    platform::PersistentData::setFolder(scratch("device").string());
    WWWLoader::SetHttpClient(http);
    // Failures are recorded and nothing restarts by itself. The delegates capture this fixture, so
    // they must not outlive it; disconnectClient reinitialises ShellEchange.
    ShellEchange::ResetGameFromError =
        platform::Delegate<std::int32_t>::lambda([this](std::int32_t c) { resets.push_back(c); });
    if (client.countDialogs)
        ShellEchange::InstancierPopUp = platform::Delegate<const ShellEchange::Dialogue&>::lambda(
            [this](const ShellEchange::Dialogue&) { ++dialogs; });
}

void RoadFixture::connectClient() { connectClient(Client{}); }

// ModelJoueur is left as it is, so a following Login still sends the player number the earlier one
// gave.
void RoadFixture::restartExchange() {
    ControllerExternalData::ResetForTesting();
    PingUtility::ResetForTesting();
    ControllerExternalData::SetHttpClient(http);
    ControllerExternalData::ModeInit = true;
    ControllerExternalData::LoginReady = false;
    PHP_Base::static_session.reset();
}

// With the player's model cleared too, the next Login goes out without a saved number.
void RoadFixture::freshExchange() {
    restartExchange();
    ModelPrincipal::Init();
    ModelJoueur::Init();
}

void RoadFixture::frame(double dt) {
    if (http && http->inFlight() > 0) http->waitForActivity(20);
    engine().step(dt);
}

// Frames with nothing in flight count towards maxFrames, the others towards the network's
// wall-clock limit. The default 4000 frames at a dt of 0.02 make 80 s of game time.
bool RoadFixture::pumpUntil(const std::function<bool()>& done, double dt, int maxFrames) {
    return PumpUntil(http.get(), done, [this, dt] { frame(dt); }, maxFrames);
}

// Replaces any callback the caller had put on the request. False means a failure, a dialog or a
// spent budget.
bool RoadFixture::exchange(const std::shared_ptr<PHP_Base>& request, double dt) {
    // Shared with the callback because a late reply may arrive after this function has given up
    // and returned.
    auto answered = std::make_shared<bool>(false);
    request->callback_data =
        platform::Delegate<const platform::Json&>::lambda([answered](const platform::Json&) { *answered = true; });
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
    // Set before anything is installed, so that a failed assertion halfway is still undone by
    // disconnectClient.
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
    auto login = std::make_shared<PHP_Login_Mobile_V2>();
    login->UID = device;
    // A device seen before logs in with its saved player number, as the device flow does.
    if (auto it = comptes_.find(device); it != comptes_.end()) login->no_joueur = it->second;
    ASSERT_TRUE(exchange(login));
    // Kept here because freshExchange clears ModelJoueur whenever the device changes; coming back
    // to a device then reuses its account.
    comptes_[device] = static_cast<int>(ModelJoueur::IDJoueur);
    ControllerExternalData::LoginReady = true;
    ControllerExternalData::ModeInit = false;
    bool fini = false;
    FC::Init(platform::Callback::lambda([&fini] { fini = true; }), true);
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
    // Asks the server's own records, not the client's view of the reply.
    ASSERT_EQ(server->logic()->fbLinkOf(ModelJoueur::IDJoueur), fbId) << "linked";
}

void RoadFixture::StartUp() {
    ASSERT_TRUE(exchange(std::make_shared<PHP_Base>(ActionsServeur::INIT)));
    Login();
    // The login asks for the language's texts: the road goes on once they are downloaded and read.
    const auto avant = resets.size();
    // The wait also ends on a failure recorded after the login, so the flag is tested again to
    // tell the two endings apart.
    ASSERT_TRUE(pumpUntil([&] { return ControllerChargement::isLocaleloaded || resets.size() > avant; }) &&
                ControllerChargement::isLocaleloaded)
        << "the texts of " << LocaleParser::UrlLoading();
    ControllerExternalData::LoginReady = true;
    ControllerExternalData::ModeInit = false;
}

// Reads the whole file afresh each time; a file that cannot be opened gives an empty string.
std::string RoadFixture::JournalServeur() const {
    std::ifstream f(serverData_ / "server.log");
    return std::string(std::istreambuf_iterator<char>(f), {});
}

}  // namespace localserver::testing
