/*
 * Checks the lines that Logger writes and the error reports it posts. A log capture and a
 * recording HTTP client stand in for the real outputs, so no network is used. Values are joined
 * behind a tag, secrets are masked, and LogErrorToServer also sends the message as a form. Logger
 * keeps its URL source, device source and client statically, so the fixture installs them before a
 * test and removes them afterwards.
 */
#include <gtest/gtest.h>

#include <optional>

#include "foundation/Logger.h"
#include "platform/RecordingHttpClient.h"

using platform::LogLevel;

namespace {

// Plain has no enumName and is logged as its number, so B prints 1. Named has one, found through
// its namespace, and prints the name.
enum class Plain { A, B };
enum class Named { Ok, Broken };
std::string_view enumName(Named n) { return n == Named::Ok ? "Ok" : "Broken"; }

std::string g_url;
// Logger is given the function and not the text, so a test can change g_url later and the next
// report uses the new value.
std::string reportUrl() { return g_url; }
std::string deviceId() { return "dev-42"; }

class LoggerTest : public ::testing::Test {
protected:
    LoggerTest() {
        g_url = "https://srv.test/coinFacebook/services/log_errors_from_game.php";
        Logger::SetErrorReportUrlSource(&reportUrl);
        Logger::SetDeviceIdSource(&deviceId);
        Logger::SetHttpClient(http);
    }
    // The settings would otherwise outlive the fixture and keep its client in use for tests that
    // follow.
    ~LoggerTest() override {
        Logger::SetErrorReportUrlSource(nullptr);
        Logger::SetDeviceIdSource(nullptr);
        Logger::SetHttpClient(nullptr);
    }
    // Valid only after something was logged, since back() on an empty list is undefined.
    const std::string& lastLine() const { return capture.sink.entries.back().line; }

    platform::ScopedLogCapture capture;
    // Member initialisers run before the constructor body, so the client already exists when it is
    // handed to Logger.
    std::shared_ptr<platform::RecordingHttpClient> http = std::make_shared<platform::RecordingHttpClient>();
};

}  // namespace

TEST_F(LoggerTest, JoinsValuesBehindTheTag) {
    Logger::Log("[Login] AppOpenURL", "zanfora://open?x=1");
    EXPECT_EQ(lastLine(), "__Zanfora__ [Login] AppOpenURL, zanfora://open?x=1");
    EXPECT_EQ(capture.sink.entries.back().level, LogLevel::Info);

    Logger::LogWarning("[Solo]");
    EXPECT_EQ(lastLine(), "__Zanfora__ [Solo]");
    EXPECT_EQ(capture.sink.entries.back().level, LogLevel::Warning);

    const char* absent = nullptr;
    std::optional<int> none;
    Logger::LogError("[T]", 7, -3L, true, false, 2.5, 0.1f, absent, nullptr, none, std::optional<int>(4), 'x',
                     Plain::B, Named::Broken);
    // Null pointers and empty optionals print as nothing but keep their separator, so the
    // positions of later values do not shift.
    EXPECT_EQ(lastLine(), "__Zanfora__ [T], 7, -3, True, False, 2.5, 0.1, , , , 4, x, 1, Broken");
    EXPECT_EQ(capture.sink.entries.back().level, LogLevel::Error);

    Logger::Log();
    EXPECT_EQ(lastLine(), "__Zanfora__ ");
    // LogError writes at error level but does not post; only LogErrorToServer does.
    EXPECT_TRUE(http->requests().empty());
}

TEST_F(LoggerTest, ErrorReportPostsTheMessageWithoutTheTag) {
    Logger::LogErrorToServer("[Boutique] OnPurchaseComplete", "pack_3", 499);
    EXPECT_EQ(lastLine(), "__Zanfora__ [Boutique] OnPurchaseComplete, pack_3, 499");
    EXPECT_EQ(capture.sink.entries.back().level, LogLevel::Error);

    ASSERT_EQ(http->requests().size(), 1u);
    const auto& req = http->last()->request;
    EXPECT_EQ(req.method, platform::HttpMethod::PostForm);
    EXPECT_EQ(req.url, g_url);  // the slot as it stands, nothing put in front
    // The fields are compared by index below, so their order is part of what is checked.
    ASSERT_EQ(req.form.size(), 3u);
    const std::pair<const char*, const char*> expected[] = {{"device_id", "dev-42"},
                                                              {"plateforme_client", "android"},
                                                              {"message", "[Boutique] OnPurchaseComplete, pack_3, 499"}};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(req.form[k].name, expected[k].first);
        EXPECT_EQ(req.form[k].value, expected[k].second);
    }
    // A report needs a finite time limit, so that one to a silent server cannot stay open for
    // ever.
    EXPECT_GT(req.timeouts.totalSeconds, 0);
    EXPECT_LE(req.timeouts.totalSeconds, 60);
}

TEST_F(LoggerTest, EachReportIsItsOwnPostAndFailuresAreSilent) {
    g_url = "https://other.test/a69.php";  // the slot changes after INIT: read at each report
    Logger::LogErrorToServer("one");
    Logger::LogErrorToServer("two");
    // Both posts are open at once: the second neither waits for the first nor is merged with it.
    ASSERT_EQ(http->inFlight(), 2u);
    EXPECT_EQ(http->requests()[0].request.url, g_url);
    EXPECT_EQ(http->requests()[1].request.form[2].value, "two");

    const auto linesBefore = capture.sink.entries.size();
    http->replyAll({platform::HttpOutcome::Failed, 0, "", "unreachable"});
    http->poll();
    EXPECT_EQ(http->inFlight(), 0u);
    // A failed report must not be logged. If it were logged as another server error, each failure
    // would cause a new post.
    EXPECT_EQ(capture.sink.entries.size(), linesBefore);
}

TEST_F(LoggerTest, NoEndpointOrNoClientStillLogs) {
    // First there is a client but no URL, then a URL but no client. Both calls still write their
    // line, and neither sends anything.
    g_url.clear();
    Logger::LogErrorToServer("lost");
    Logger::SetHttpClient(nullptr);
    g_url = "https://srv.test/x";
    Logger::LogErrorToServer("lost too");
    EXPECT_TRUE(http->requests().empty());
    EXPECT_EQ(lastLine(), "__Zanfora__ lost too");
}

TEST_F(LoggerTest, SecretsAreMaskedInLinesAndReports) {
    // Only the value is replaced; the key, the quotes and the following fields stay. A key must
    // match as a whole and have a value, so "tokens=" and a lone "token" are untouched. In the
    // URL-encoded case %3D acts as the equals sign and %26 ends the value, so "T%2F1" is masked
    // entirely.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"zanfora://open?token=abc123&x=1", "zanfora://open?token=***&x=1"},
        {"{\"purchaseToken\": \"p-9\", \"ok\":1}", "{\"purchaseToken\": \"***\", \"ok\":1}"},
        {"password=hunter2", "password=***"},
        {"Receipt: QUJD", "Receipt: ***"},
        {"session_id='s1' user=4", "session_id='***' user=4"},
        {"token alone, tokens=", "token alone, tokens="},
        {"no secret here=1", "no secret here=1"},
        {"mdp=m1&pass=p2&client_secret=s3", "mdp=***&pass=***&client_secret=***"},
        // A link quoted URL-encoded inside another value.
        {"u=zanfora%3A%2F%2Fx%3Ftoken%3DT%2F1%26ref%3Dfb", "u=zanfora%3A%2F%2Fx%3Ftoken%3D***%26ref%3Dfb"},
    };
    for (const auto& c : cases) EXPECT_EQ(Logger::RedactSecrets(c.in), c.out) << c.in;

    Logger::LogErrorToServer("[Login] AppOpenURL", "zanfora://x?access_token=EAAB&ref=fb");
    EXPECT_EQ(lastLine(), "__Zanfora__ [Login] AppOpenURL, zanfora://x?access_token=***&ref=fb");
    // The posted message is masked as well as the local line, since it leaves the device.
    EXPECT_EQ(http->last()->request.form[2].value, "[Login] AppOpenURL, zanfora://x?access_token=***&ref=fb");
}
