#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameServer.h"
#include "ServerProcess.h"
#include "platform/CurlHttpClient.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "support/road/ForbiddenLogLines.h"

namespace localserver::testing {

// The whole game booted as the binary boots it (AppBoot on an engine of the
// test's own) against the local server, in this process or as the child
// binary, on folders under the test's own scratch root. A test starts one kind
// of server, boots, then runs frames or plays a scenario file; the tear-down
// undoes the boot, stops the server and removes the scratch root.
class GameRoadFixture : public ::testing::Test {
protected:
    // prefix: the name of the scratch root.
    explicit GameRoadFixture(const std::string& prefix);
    ~GameRoadFixture() override;

    const std::filesystem::path& root() const { return root_; }
    // Everything under the scratch root removed, the fixtures' copy with it.
    void freshScratch();
    // The shipped fixtures copied once under the scratch root for the test to
    // edit; a server started afterwards serves the copy.
    std::filesystem::path fixtures();
    // One JSON file of the copy (path relative to it) changed by `change`.
    void editFixture(const std::string& file, const std::function<void(platform::Json&)>& change);
    // A level of the copy with no coloured cell and that many moves: it
    // cannot be won, whatever the refills bring.
    void unwinnableLevel(int level, int moves);

    // A quiet server on the test's data folder (kept across restarts), on the
    // fixtures' copy once there is one.
    ServerOptions serverOptions();
    // The server in this process, (re)started; its faults and record are at hand.
    bool startServer(const ServerOptions& options);
    // The server binary as a child process, (re)started with the same folders
    // and `extra` arguments.
    bool startChild(const std::vector<std::string>& extra = {});
    void stopServer();
    std::string baseUrl() const;
    int port() const;
    // The server's record of the requests received (of one action when given).
    std::vector<platform::Json> requests(const std::string& action = {});
    // A form (url-encoded) posted to /__control/<what>: fault switches, modes.
    bool control(const std::string& what, const std::string& form);

    struct Boot {
        std::string deviceProfile;  // a device profile file for the service stand-ins; empty: defaults
        bool webPages = false;      // web pages shown through the game's HTTP client
    };
    // A launch of the game's boot on the same device folder; answers its error, "" once booted.
    std::string boot(const Boot& options);
    std::string boot() { return boot(Boot{}); }
    // The game stopped and every process-wide state of the client reset.
    void shutdown();

    // One frame; while a request is in flight it first waits up to 20 ms for the
    // network, so game time does not run ahead of the server's replies.
    void frame(double dt);
    // Frames until cond; game time counts only frames not waiting on the
    // network, and those that wait are bound by the wall clock (kNetworkSeconds).
    bool until(const std::function<bool()>& cond, double gameSeconds, double dt = 1.0 / 60.0);
    // A player's tap at the object's place on screen, through the input system:
    // pressed for one frame, then released.
    void tap(platform::GameObject* o);
    // Plays a scenario file of tools/scenarios on the booted game with these
    // frames; screenshot runs at its screenshot steps. Answers its problems.
    std::vector<std::string> playScenario(const std::string& file, const std::function<void()>& screenshot);
    // The same for a script given as text (a few steps of a test's own).
    std::vector<std::string> playSteps(const std::string& script, const std::function<void()>& screenshot = {});

    // What a test adds to every frame, after the network wait and before the step.
    std::function<void(double dt)> eachFrame;

    std::unique_ptr<GameServer> server;
    ServerProcess child;
    std::unique_ptr<platform::Engine> engine;
    std::shared_ptr<platform::CurlHttpClient> http;

private:
    // The game's log for the test's life; the tear-down fails on any line it kept.
    ForbiddenLogLines journal_;
    std::filesystem::path root_;
    std::filesystem::path fixtures_;
};

}  // namespace localserver::testing
