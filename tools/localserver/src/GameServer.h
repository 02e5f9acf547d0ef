#pragma once
#include <atomic>
#include <cstdint>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "FaultSwitches.h"
#include "Fixtures.h"
#include "CaveActions.h"
#include "WinnersActions.h"
#include "GameLogic.h"
#include "ShopActions.h"
#include "GraphRoutes.h"
#include "InviteActions.h"
#include "RankingActions.h"
#include "LivesActions.h"
#include "ContestActions.h"
#include "FeedActions.h"
#include "PlayerStore.h"
#include "ReplyCache.h"
#include "ServerLog.h"
#include "net/ActionsServeur.h"
#include "net/Formulaire.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace localserver {

struct ServerOptions {
    std::string host = "127.0.0.1";  // loopback only: 127.0.0.1, ::1 or localhost
    int port = 0;                    // 0: a free port chosen by the system
    std::filesystem::path fixtures = ZF_LOCALSERVER_FIXTURES;
    std::filesystem::path dataDir;   // player file and log; empty keeps all in memory
    bool cipherReplies = true;       // cipher the replies of ciphered actions
    int hangLimitMs = 120000;        // how long a "never answer" fault holds its request at most
    // The largest request body read; a longer one is cut off once this much is
    // read (error reports, store receipts and shared preferences fit well within).
    std::size_t maxBodyBytes = 2 * 1024 * 1024;
    bool quiet = false;
    GameLogic::Clock clock;          // Unix seconds; the system clock when empty (tests set their own)
    std::optional<std::uint64_t> seed;  // every draw of the server from it (GameLogic::seed), to replay a run
};

// One request as received, for the tests to look at.
struct RequestRecord {
    std::string path;
    std::string action;  // the action name, "ping", "texts", ... or "" when unrouted
    Formulaire form;
    platform::Json payload;  // the deciphered payload of a ciphered form, else null
};

// The local stand-in of the game server: an HTTP server bound to a loopback
// address that answers the client's actions from fixtures and per-player state.
// It serves each action where the client's endpoint table sends it, reads and
// writes ciphered payloads with the client's cipher, and takes its built-in
// paths from the client's settings.
//
// The endpoint table is process-wide: start() fills it from the fixtures to learn
// the paths and then puts back the built-in values, so in a test that runs the
// client in the same process, start the server before setting up the client.
class GameServer {
public:
    explicit GameServer(ServerOptions options);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Loads fixtures and players, binds and starts serving on a thread of its own.
    bool start(std::string* error);
    // Releases held requests, stops serving and joins. Safe to call twice.
    void stop();

    int port() const { return port_; }
    std::string baseUrl() const;  // "http://127.0.0.1:<port>/"

    FaultSwitches& faults() { return faults_; }
    // The game side, for tests that read what it kept (after start).
    GameLogic* logic() { return logic_.get(); }
    ShopActions& shop() { return *shop_; }
    std::vector<RequestRecord> requests() const;
    std::vector<std::string> reports() const;
    PlayerStore& players() { return *players_; }
    GraphRoutes& graph() { return graph_; }
    InviteActions& invites() { return *invites_; }
    RankingActions& ranking() { return *ranking_; }
    LivesActions& lives() { return *lives_; }
    ContestActions& contest() { return *contest_; }

    static bool isLoopbackHost(const std::string& host);

private:
    struct Route {
        ActionsServeur action;
        std::string name;
        bool ciphered = false;
        std::function<ActionReply(const ActionRequest&)> handler;
    };

    void installRoutes();
    void handleAction(const std::string& path, const Route& route, const std::string& body, httplib::Response& res);
    void handleReport(const std::string& path, const std::string& action, const std::string& body,
                      httplib::Response& res);
    void handleGraph(const httplib::Request& req, const std::string& path, const std::string& body,
                     httplib::Response& res);
    void handleControl(const httplib::Request& req, const std::string& body, httplib::Response& res);
    // The login as this player sees it: the shop completes its commercial offers.
    ActionReply loginVu(const ActionRequest& request, ActionReply reply);
    // Applies a transport fault; true when the fault replaced the reply.
    bool applyTransportFault(const FaultRule& rule, httplib::Response& res);
    enum class HoldEnd { Elapsed, Released, Stopping };
    // Holds the request for ms, or until a test releases the held requests or the server stops.
    HoldEnd holdFor(int ms);
    std::optional<platform::Json> readCipheredPayload(const Formulaire& form);
    bool learnEndpoints(std::string* error);
    void rememberKey(const std::string& session, const std::string& uid, long long xmlId);
    void record(RequestRecord r);

    ServerOptions options_;
    std::map<std::string, Route> routes_;           // path -> action
    std::map<std::string, std::string> reportPaths_;  // path -> report action name
    Fixtures fixtures_;
    std::unique_ptr<PlayerStore> players_;
    std::unique_ptr<GameLogic> logic_;
    std::unique_ptr<ShopActions> shop_;
    std::unique_ptr<CaveActions> cave_;
    std::unique_ptr<InviteActions> invites_;
    std::unique_ptr<RankingActions> ranking_;
    std::unique_ptr<LivesActions> lives_;
    std::unique_ptr<FeedActions> feeds_;
    std::unique_ptr<WinnersActions> winners_;
    std::unique_ptr<ContestActions> contest_;
    std::unique_ptr<httplib::Server> http_;
    std::thread thread_;
    int port_ = 0;
    int listenSocket_ = -1;  // the bound socket, whose backlog start() raises
    std::string boundHost_;
    FaultSwitches faults_;
    GraphRoutes graph_;
    ReplyCache replies_;
    ServerLog log_;

    std::mutex holdMutex_;
    std::condition_variable holdCv_;
    std::atomic<bool> stopping_{false};
    std::uint64_t releases_ = 0;  // under holdMutex_: bumped by each release of the held requests

    mutable std::mutex stateMutex_;
    std::map<std::string, std::deque<long long>> keyIds_;  // session+uid -> request ids to try as keys
    std::deque<std::string> keyOwners_;                    // keyIds_ owners, oldest first
    std::deque<RequestRecord> requests_;
    std::deque<std::string> reports_;
    std::size_t reportBytes_ = 0;
};

}  // namespace localserver
