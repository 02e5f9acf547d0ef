#pragma once
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GameServer.h"
#include "ServerProcess.h"
#include "net/PHP_Base.h"
#include "support/road/RoadFixture.h"

namespace localserver::testing {

using Fields = std::vector<std::pair<std::string, std::string>>;

// The road fixture's server with the protocol seen from the wire: a client side
// that speaks to it as the game does (forms from the request classes, addresses
// from the endpoint table the INIT reply fills, ciphered replies deciphered)
// without the game's exchange.
class LocalServerTest : public RoadFixture {
protected:
    LocalServerTest() : RoadFixture("device-1") {}
    void SetUp() override;
    void TearDown() override;

    void startServer();
    void restartServer();
    // The server binary as a child process instead of the in-process server, on
    // the same data folder (with these options too); every helper below then talks to it.
    void startChild(const std::vector<std::string>& options = {});
    int port() const;
    std::string baseUrl() const;

    // Posts a request as the exchange does (new id, client id, running number,
    // ciphered with the last accepted id). An empty result means a transport error.
    httplib::Result sendRaw(PHP_Base& request, int timeoutMs = 3000);
    // The reply as the client reads it: deciphered when needed, then JSON; the
    // accepted id becomes the next key.
    platform::Json send(PHP_Base& request);
    // The body a ciphered action's reply reads as.
    std::string readable(const PHP_Base& request, const std::string& body) const;

    // A raw form post to a path under the base address.
    httplib::Result post(const std::string& path, const Fields& fields, int timeoutMs = 3000);
    void arm(const Fields& fields);

    // INIT, then LOGIN (or LOGIN_V2 with a player number when given).
    platform::Json init();
    platform::Json login(bool versionTwo, int noJoueur = -1, const std::string& device = "device-1");

    // The path an action posts to, from the client's table (after INIT).
    std::string pathOf(ActionsServeur action) const;

    std::filesystem::path dataDir_;
    GameLogic::Clock clock_;  // the server's clock; the system's unless a test sets it and restarts
    std::filesystem::path fixtures_ = ZF_LOCALSERVER_FIXTURES;  // another folder takes effect on a restart
    std::unique_ptr<GameServer>& server_ = server;
    std::unique_ptr<ServerProcess> child_;
    std::string uid_ = "424242";
    std::int32_t nextXml_ = 100;
    std::int32_t lid_ = 0;
    std::int32_t oldXml_ = 0;
};

}  // namespace localserver::testing
