#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GameServer.h"
#include "net/PHP_Base.h"
#include "platform/CurlHttpClient.h"
#include "platform/SavedPreferences.h"
#include "support/EngineFixture.h"

namespace localserver::testing {

// The game's real exchange (queue, ping, libcurl transport, dispatch) against
// the local server in this process. Every road test stands on it: the fixture
// starts the server on this test's own folders, connects the client, serves
// every download (texts, images) through the real transport into a data folder
// of this test's own, and resets the models every road shares. A test resets
// its own models beside them.
class RoadFixture : public testing_support::EngineFixture {
protected:
    // The server's clock, which a test moves by hand.
    static inline long long heure = 1'800'000'000;

    // device: the UID the login sends.
    explicit RoadFixture(std::string device);
    ~RoadFixture() override;

    // A fresh folder of this test's own, removed at tear-down.
    std::filesystem::path scratch(const std::string& name);
    // The shipped fixtures copied once into this test's folder, for the test to
    // edit before it starts the server; serverOptions() then serves the copy.
    std::filesystem::path fixtures();
    // A quiet server on this test's data folder (kept across restarts) and fixtures.
    ServerOptions serverOptions();
    // Starts the server (again, on a restart) and points the exchange at it.
    bool startServer(const ServerOptions& options);
    bool startServer() { return startServer(serverOptions()); }
    // A post to the server's control address (fault switches, modes, fixtures).
    bool control(const std::string& what, const std::vector<std::pair<std::string, std::string>>& fields);

    struct Client {
        // Counts the exchange's dialogs instead of showing them; an exchange also
        // stops at one.
        bool countDialogs = false;
    };
    // The client side: loopback allowed, the curl client with its polling, the
    // downloads through it, the exchange and the player's models fresh, failures
    // recorded in resets.
    void connectClient(Client client);
    void connectClient();
    // The client's exchange, downloads and shared models undone, as at tear-down;
    // connectClient may follow, on the same server or a new one.
    void disconnectClient();
    // The exchange as the game's restart leaves it after a reset: a new queue
    // and session on the same client, the player's models kept.
    void restartExchange();

    // One frame; while a request is in flight it first waits a little for the
    // network, so game time does not run ahead of the server's replies.
    void frame(double dt = 0);
    // Frames until done. With dt 0 no game time passes and the bound is the wall
    // clock (seconds); otherwise it is maxFrames frames of game time.
    bool pumpUntil(const std::function<bool()>& done, double dt = 0, int maxFrames = 4000);
    // Sends through the exchange and runs frames until its callback or a failure.
    bool exchange(const std::shared_ptr<PHP_Base>& request, double dt = 0);
    void Login();
    // The device in hand changes within one test: its own account (INIT and a
    // login afresh) and the social session of its user from the graph
    // fixture, whose received requests that session clears; with link, the
    // account is linked to that user as the gate does (CONNECT_FB_MOBILE).
    void SocialPlayer(const std::string& device, const std::string& fbId, bool link = false);
    // INIT and LOGIN_V2 in start-up mode, then what the shell does once the texts are in.
    void StartUp();
    // The server's log in its data folder.
    std::string JournalServeur() const;

    platform::MemoryPreferences prefs;
    std::unique_ptr<GameServer> server;
    bool started = false;
    std::shared_ptr<platform::CurlHttpClient> http;
    std::vector<std::int32_t> resets;
    int dialogs = 0;

private:
    // The exchange and the player's models as at launch, on the loopback client.
    void freshExchange();
    std::filesystem::path root();

    std::string device_;
    Client client_;
    bool connected_ = false;
    bool social_ = false;
    std::map<std::string, int> comptes_;  // device -> player number, for SocialPlayer
    std::filesystem::path root_;
    std::filesystem::path fixtures_;
    std::filesystem::path serverData_;
};

}  // namespace localserver::testing
