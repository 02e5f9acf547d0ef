#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameServer.h"
#include "net/PHP_Base.h"
#include "platform/CurlHttpClient.h"
#include "platform/SavedPreferences.h"
#include "support/EngineFixture.h"

namespace localserver::testing {

// The game's real exchange (queue, ping, libcurl transport, dispatch) against
// the local server in this process: a road test starts the server with its own
// options, then connects the client, and resets its own models beside the ones
// every road shares.
class RoadFixture : public testing_support::EngineFixture {
protected:
    // The server's clock, which a test moves by hand.
    static inline long long heure = 1'800'000'000;

    // device: the UID the login sends.
    explicit RoadFixture(std::string device);
    ~RoadFixture() override;

    // A fresh scratch folder "zf-<name>-<pid>", removed at tear-down.
    std::filesystem::path scratch(const std::string& name);
    // Starts the server (again, on a restart) and points the exchange at it.
    bool startServer(const ServerOptions& options);
    struct Client {
        // The login reply reloads the language's texts from the server, through
        // a scratch cache (a failed load would disconnect).
        bool textCache = false;
        // Counts the exchange's dialogs instead of showing them; an exchange also
        // stops at one.
        bool countDialogs = false;
    };
    // The client side: loopback allowed, the curl client with its polling, the
    // exchange and the player's models fresh, failures recorded in resets.
    void connectClient(Client client);

    void frame(double dt = 0);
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

    std::string device_;
    Client client_;
    bool social_ = false;
    std::map<std::string, int> comptes_;  // device -> player number, for SocialPlayer
    std::filesystem::path serverData_;
    std::vector<std::filesystem::path> scratches_;
};

}  // namespace localserver::testing
