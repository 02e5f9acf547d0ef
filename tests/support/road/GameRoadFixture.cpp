/*
 * Carries a test through the whole game: a local server, in this process or as a child, and the
 * client engine booted against it. Everything on disk lives under root_: the server's data, the
 * device's data and an optional copy of the fixtures. A test edits fixtures, starts a server,
 * calls boot, which reads the server's address, then advances with frame, until, tap or a
 * scenario, all of which step the engine through frame. The client is shut down before the server
 * stops.
 */
#include "support/road/GameRoadFixture.h"

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <iterator>

#include "app/AppBoot.h"
#include "app/HttpWebView.h"
#include "app/ScenarioRunner.h"
#include "foundation/SetTimeout.h"
#include "net/Settings.h"
#include "platform/PersistentData.h"
#include "platform/WebView.h"
#include "platform/ui/Input.h"
#include "support/ScratchDir.h"
#include "support/road/NetworkPacing.h"

namespace localserver::testing {

namespace fs = std::filesystem;

GameRoadFixture::GameRoadFixture(const std::string& prefix) : root_(testing_support::ScratchDir(prefix)) {
    fs::create_directories(root_);
}

GameRoadFixture::~GameRoadFixture() {
    shutdown();
    stopServer();
    // Read once client and server have stopped, so lines logged while they shut down count too.
    for (const auto& l : journal_.seen()) ADD_FAILURE() << "the game logged: " << l;
    std::error_code ec;
    // The error code form does not throw on a file system error, which in a destructor would end
    // the process.
    fs::remove_all(root_, ec);
}

void GameRoadFixture::freshScratch() {
    fs::remove_all(root_);
    fs::create_directories(root_);
    // Forgetting the path makes the next fixtures() call copy the originals again.
    fixtures_.clear();
}

fs::path GameRoadFixture::fixtures() {
    // Copied on first use only, so later calls keep the edits already made. Both ways of starting
    // a server pass the copy on only if it exists by then, so edits come first.
    if (fixtures_.empty()) {
        fixtures_ = root_ / "fixtures";
        fs::remove_all(fixtures_);
        fs::copy(ZF_LOCALSERVER_FIXTURES, fixtures_, fs::copy_options::recursive);
    }
    return fixtures_;
}

void GameRoadFixture::editFixture(const std::string& file, const std::function<void(platform::Json&)>& change) {
    // Goes through fixtures(), so the change lands in the test's copy and the originals stay as
    // they were.
    const fs::path chemin = fixtures() / file;
    std::ifstream in(chemin);
    auto json = platform::parseJson(std::string{std::istreambuf_iterator<char>(in), {}});
    in.close();
    ASSERT_TRUE(json) << chemin;
    change(*json);
    std::ofstream(chemin, std::ios::trunc) << platform::toCompactJson(*json);
}

ServerOptions GameRoadFixture::serverOptions() {
    ServerOptions options;
    options.quiet = true;
    options.dataDir = root_ / "server";
    if (!fixtures_.empty()) options.fixtures = fixtures_;
    return options;
}

bool GameRoadFixture::startServer(const ServerOptions& options) {
    // The old server is stopped before its replacement is built on what may be the same data
    // directory.
    if (server) server->stop();
    server = std::make_unique<GameServer>(options);
    std::string error;
    const bool started = server->start(&error);
    EXPECT_TRUE(started) << error;
    return started;
}

void GameRoadFixture::unwinnableLevel(int level, int moves) {
    editFixture("levels/level_" + std::to_string(level) + ".json", [moves](platform::Json& n) {
        n["coup"] = moves;
        // Only string cells that begin with 2 change, and only in their first character: "2a"
        // becomes "1a", while "12" and numeric cells stay.
        for (auto& ligne : n["plan"])
            for (auto& c : ligne)
                if (c.is_string() && c.get<std::string>().starts_with('2')) c = "1" + c.get<std::string>().substr(1);
    });
}

bool GameRoadFixture::startChild(const std::vector<std::string>& extra) {
    child.stop();
    std::vector<std::string> args{"--data-dir", (root_ / "server").string(), "--quiet"};
    if (!fixtures_.empty()) args.insert(args.end(), {"--fixtures", fixtures_.string()});
    args.insert(args.end(), extra.begin(), extra.end());
    return child.start(ZF_LOCALSERVER_BIN, args);
}

void GameRoadFixture::stopServer() {
    if (server) server->stop();
    child.stop();
}

// The in-process server takes precedence over the child whenever one exists; port() chooses the
// same way.
std::string GameRoadFixture::baseUrl() const { return server ? server->baseUrl() : child.baseUrl(); }

int GameRoadFixture::port() const { return server ? server->port() : child.port(); }

std::vector<platform::Json> GameRoadFixture::requests(const std::string& action) {
    httplib::Client client("127.0.0.1", port());
    client.set_read_timeout(10, 0);
    auto res = client.Get("/__control/requests");
    std::vector<platform::Json> out;
    if (!res) {
        ADD_FAILURE() << "no record of the requests: " << httplib::to_string(res.error());
        return out;
    }
    // An empty action keeps every record, and a body that does not parse counts as an empty list.
    for (const auto& r : platform::parseJson(res->body).value_or(platform::Json::array()))
        if (action.empty() || r.value("action", std::string()) == action) out.push_back(r);
    return out;
}

bool GameRoadFixture::control(const std::string& what, const std::string& form) {
    httplib::Client client("127.0.0.1", port());
    client.set_read_timeout(10, 0);
    auto r = client.Post(("/__control/" + what).c_str(), form, "application/x-www-form-urlencoded");
    if (!r) {
        ADD_FAILURE() << what << ": " << httplib::to_string(r.error());
        return false;
    }
    EXPECT_EQ(r->status, 200) << what << ": " << r->body;
    return r->status == 200;
}

// Returns an empty string on success, otherwise the reason. The device directory is not cleared,
// so a second boot finds what the first left on disk.
std::string GameRoadFixture::boot(const Boot& options) {
    shutdown();
    engine = std::make_unique<platform::Engine>();
    SetTimeout::Install(*engine);
    http = std::make_shared<platform::CurlHttpClient>();
    AppBoot::Options o;
    o.serverUrl = baseUrl();
    o.dataDir = (root_ / "device").string();
    o.deviceProfile = options.deviceProfile;
    std::string error;
    // A failure without a message still needs a text, since an empty result means success.
    if (!AppBoot::Build(*engine, o, http, &error)) return error.empty() ? "failed" : error;
    if (options.webPages) {
        // The factory holds its own share of the client, which therefore lives at least until
        // shutdown clears the factory.
        auto client = http;
        platform::WebView::SetFactory([client] { return std::make_unique<HttpWebView>(client); });
    }
    return {};
}

// Can be called with nothing booted, as boot and the destructor both do; the process-wide settings
// are reset either way, so none carries over into the next test.
void GameRoadFixture::shutdown() {
    if (engine) AppBoot::Shutdown();
    engine.reset();
    http.reset();  // its kept-alive connections close before the server stops
    SetTimeout::ResetForTesting();
    AppBoot::ResetForTesting();
    platform::WebView::SetFactory({});
    Settings::SetAutoriserHttpLoopback(false);
    platform::PersistentData::resetFolder();
}

void GameRoadFixture::frame(double dt) {
    if (http && http->inFlight() > 0) http->waitForActivity(20);
    // Runs before the engine's step, so what the hook changes is seen in that same frame.
    if (eachFrame) eachFrame(dt);
    engine->step(dt);
}

bool GameRoadFixture::until(const std::function<bool()>& cond, double gameSeconds, double dt) {
    // Adding 0.5 rounds to the nearest frame: 0.3 s at 0.1 s divides to just under 3 in floating
    // point and would otherwise be cut to 2. A dt of zero gives 0 frames instead of a division by
    // zero.
    const long frames = dt > 0 ? static_cast<long>(gameSeconds / dt + 0.5) : 0;
    return PumpUntil(http.get(), cond, [this, dt] { frame(dt); }, frames);
}

void GameRoadFixture::tap(platform::GameObject* o) {
    ASSERT_TRUE(o);
    // Worked out once, so the release lands where the press did even if the first frame moves or
    // destroys the object.
    const auto p = platform::ui::Input::screenPointOf(*o);
    platform::ui::Input::pointerDown(p);
    frame(1.0 / 60.0);
    platform::ui::Input::pointerUp(p);
    frame(1.0 / 60.0);
}

std::vector<std::string> GameRoadFixture::playScenario(const std::string& file,
                                                       const std::function<void()>& screenshot) {
    std::ifstream in(std::string(ZF_SCENARIOS_DIR) + "/" + file, std::ios::binary);
    return playSteps({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}, screenshot);
}

std::vector<std::string> GameRoadFixture::playSteps(const std::string& script,
                                                    const std::function<void()>& screenshot) {
    ScenarioRunner runner(*engine);
    // Steps go through frame, so a scenario gets the same network wait and eachFrame hook as a
    // test's own frames.
    runner.stepper = [this](double dt) {
        frame(dt);
        return true;
    };
    // The requested name is ignored, and a step without a callback still reports success, so the
    // script goes on.
    runner.screenshot = [&screenshot](const std::string&) {
        if (screenshot) screenshot();
        return true;
    };
    return runner.RunText(script);
}

}  // namespace localserver::testing
