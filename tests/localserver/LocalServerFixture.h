#pragma once
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GameServer.h"

namespace localserver::testing {

using Fields = std::vector<std::pair<std::string, std::string>>;

// A server on a free loopback port with a fresh data folder, and a client to it.
class LocalServerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void startServer();
    void restartServer();

    // A form post as the client sends it; an empty result means a transport error.
    httplib::Result post(const std::string& path, const Fields& fields, int timeoutMs = 3000);
    // The parsed JSON body of a post that must succeed.
    platform::Json postJson(const std::string& path, const Fields& fields);
    void arm(const Fields& fields);

    // The usual fields of every request, as the client's plain form writes them.
    Fields base(long long xmlId, const Fields& own = {}) const;
    // INIT then a login; leaves session_ set and returns the login reply.
    platform::Json initAndLogin(bool versionTwo, const Fields& loginFields = {});

    std::string endpoint(const char* key) const;

    std::filesystem::path dataDir_;
    std::unique_ptr<GameServer> server_;
    std::string session_;
    std::string uid_ = "424242";
    long long nextXml_ = 100;
};

std::string encodeForm(const Fields& fields);

}  // namespace localserver::testing
