/*
 * Gives each test a game server with its own data folder, and the form posts that talk to it.
 * SetUp names the folder and starts the server; TearDown stops it before deleting the folder. A
 * request takes its shared fields from base, is encoded by encodeForm and sent by post, while
 * postJson also checks the reply. initAndLogin stores the session that base adds to later
 * requests, so it comes before posts that need one.
 */
#include "LocalServerFixture.h"

#include <atomic>

namespace localserver::testing {

namespace {
// Bytes are read as unsigned so that those above 127 give valid indexes into hex: é in UTF-8, C3
// A9, becomes %C3%A9. A space becomes %20, not a plus sign.
std::string percent(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}
}  // namespace

std::string encodeForm(const Fields& fields) {
    std::string body;
    for (const auto& [k, v] : fields) {
        if (!body.empty()) body.push_back('&');
        body += percent(k) + "=" + percent(v);
    }
    return body;
}

void LocalServerTest::SetUp() {
    static std::atomic<int> counter{0};
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the counter keep parallel runs and repeated tests in separate folders; a
    // leftover from a reused process id is removed below.
    dataDir_ = std::filesystem::path(::testing::TempDir()) /
               ("zf_localserver_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + "_" + info->name());
    std::filesystem::remove_all(dataDir_);
    startServer();
}

void LocalServerTest::TearDown() {
    if (server_) server_->stop();
    server_.reset();
    // With an error code, remove_all reports a failed deletion without throwing out of the
    // teardown.
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

void LocalServerTest::startServer() {
    ServerOptions options;
    options.dataDir = dataDir_;
    options.quiet = true;
    options.hangLimitMs = 5000;
    server_ = std::make_unique<GameServer>(options);
    std::string error;
    ASSERT_TRUE(server_->start(&error)) << error;
    ASSERT_GT(server_->port(), 0);
}

// Keeps dataDir_, so the new server opens the folder the old one wrote. The old one is destroyed
// first, and the two never hold it together.
void LocalServerTest::restartServer() {
    server_->stop();
    server_.reset();
    startServer();
}

httplib::Result LocalServerTest::post(const std::string& path, const Fields& fields, int timeoutMs) {
    httplib::Client client("127.0.0.1", server_->port());
    client.set_connection_timeout(0, 500 * 1000);
    // The client wants seconds and microseconds: 1500 ms becomes 1 and 500000.
    client.set_read_timeout(timeoutMs / 1000, (timeoutMs % 1000) * 1000);
    return client.Post(("/" + path).c_str(), encodeForm(fields), "application/x-www-form-urlencoded");
}

platform::Json LocalServerTest::postJson(const std::string& path, const Fields& fields) {
    auto res = post(path, fields);
    if (!res) {
        ADD_FAILURE() << "no reply from " << path;
        return nullptr;
    }
    EXPECT_EQ(res->status, 200) << path;
    auto j = platform::parseJson(res->body);
    if (!j || !j->is_object()) {
        ADD_FAILURE() << "no JSON object from " << path << ": " << res->body;
        return nullptr;
    }
    return *j;
}

void LocalServerTest::arm(const Fields& fields) {
    auto res = post("__control/fault", fields);
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200) << res->body;
}

Fields LocalServerTest::base(long long xmlId, const Fields& own) const {
    Fields f{{"xml_id", std::to_string(xmlId)}, {"uid", uid_}, {"lid", "0"}, {"version_client", "1.0"},
             {"plateforme", "android"}};
    if (!session_.empty()) f.emplace_back("session", session_);
    // Own fields are appended, not merged: a key already in the list is sent twice.
    f.insert(f.end(), own.begin(), own.end());
    return f;
}

platform::Json LocalServerTest::initAndLogin(bool versionTwo, const Fields& loginFields) {
    auto init = postJson("coinFacebook/services/tavra/init_tavra.php", base(nextXml_++));
    // Must be stored before the next call to base, which reads session_ for the login request.
    session_ = init["ij"]["session"].get<std::string>();
    Fields own{{"device_id", "device-1"}, {"device_idfa", ""}, {"device_lang", "fr"}};
    own.insert(own.end(), loginFields.begin(), loginFields.end());
    return postJson(endpoint(versionTwo ? "a71" : "a57"), base(nextXml_++, own));
}

std::string LocalServerTest::endpoint(const char* key) const {
    // Paths come from the server's own INIT address object, as the client learns them.
    static const Fixtures fixtures = [] {
        Fixtures f;
        std::string error;
        EXPECT_TRUE(f.load(ZF_LOCALSERVER_FIXTURES, &error)) << error;
        return f;
    }();
    return fixtures.endpointOf(key);
}

}  // namespace localserver::testing
