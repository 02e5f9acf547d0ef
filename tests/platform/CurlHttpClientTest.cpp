/*
 * Runs the curl client against a scripted loopback server over real sockets. send starts a request
 * without ever calling its completion; that happens in poll, so the tests loop in pumpUntil and
 * read the responses gathered by Receiver. The server's own record is read too, for what arrived,
 * how often, and whether the client closed the socket. The last test gets its polling from
 * Engine::step instead, through installHttpPolling.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/CurlHttpClient.h"
#include "platform/Engine.h"
#include "support/LoopbackServer.h"

using namespace platform;
using testing_support::LoopbackServer;

namespace {

struct Receiver : Trackable {
    std::vector<HttpResponse> got;
    // Optional; called after the response is stored and still inside the client's poll, which lets
    // a test send another request from there.
    std::function<void(const HttpResponse&)> then;
    void Done(const HttpResponse& r) {
        got.push_back(r);
        if (then) then(r);
    }
    HttpCompletion cb() { return HttpCompletion::bind<&Receiver::Done>(this); }
};

// total limits the whole transfer; the time-out test lowers it to 0.3.
HttpRequest get(std::string url, double total = 5) {
    HttpRequest r;
    r.url = std::move(url);
    r.timeouts = {2, total};
    return r;
}

class CurlHttpClientTest : public ::testing::Test {
protected:
    // Real sockets: waits on them, in a bounded loop, until cond holds.
    bool pumpUntil(const std::function<bool()>& cond, int rounds = 500) {
        for (int i = 0; i < rounds; ++i) {
            if (cond()) return true;
            // With a transfer in flight, the client's sockets are the thing to wait on. Without
            // one, as after an abort, only the server side can still change, so the wait moves
            // there.
            if (http.inFlight() > 0) http.waitForActivity(10);
            else server.waitForChange(10);
            http.poll();
        }
        return cond();
    }
    // Members are destroyed in reverse order, so the client goes while the server still exists.
    LoopbackServer server;
    CurlHttpClient http;
    Receiver rx;
};

}  // namespace

TEST_F(CurlHttpClientTest, GetsTextAndBytesWithTheirStatus) {
    // The length of 8 has to be given: the first byte is zero, and a string built from the pointer
    // alone would be empty.
    const std::string bytes("\x00\x01\xff\xfe{}\r\n", 8);
    struct Case {
        const char* path;
        LoopbackServer::Behaviour b;
        bool ok;
    } cases[] = {
        {"/text", LoopbackServer::reply("h\xc3\xa9llo"), true},
        {"/bytes", LoopbackServer::reply(bytes), true},
        {"/fail", LoopbackServer::reply("{\"a\":1}", 500), false},
        {"/none", LoopbackServer::reply("", 200), true},
    };
    for (auto& c : cases) server.script(c.path, c.b);
    // All four are sent before the first poll, so they are in flight together.
    for (auto& c : cases) http.send(get(server.url(c.path)), rx.cb());
    ASSERT_TRUE(pumpUntil([&] { return rx.got.size() == 4; }));
    EXPECT_EQ(http.inFlight(), 0u);
    // Completions may come in any order: match them by body.
    for (auto& c : cases) {
        auto it = std::find_if(rx.got.begin(), rx.got.end(), [&](const HttpResponse& r) {
            return r.body == c.b.body && r.status == c.b.status;
        });
        ASSERT_NE(it, rx.got.end()) << c.path;
        // A 500 is still Completed, because an answer arrived; ok() is what tells it from a
        // success.
        EXPECT_EQ(it->outcome, HttpOutcome::Completed) << c.path;
        EXPECT_EQ(it->ok(), c.ok) << c.path;
    }
    for (const auto& s : server.requests()) EXPECT_EQ(s.method, "GET");
}

TEST_F(CurlHttpClientTest, PostsTheFormUrlEncodedInItsOrder) {
    server.script("/form", LoopbackServer::reply("{}"));
    HttpRequest r = get(server.url("/form"));
    r.method = HttpMethod::PostForm;
    r.form = {{"z", "1"}, {"a b", "x&y=\xc3\xa9"}, {"empty", ""}};
    http.send(r, rx.cb());
    ASSERT_TRUE(pumpUntil([&] { return rx.got.size() == 1; }));
    ASSERT_EQ(server.count("/form"), 1u);
    const auto seen = server.requests("/form")[0];
    EXPECT_EQ(seen.method, "POST");
    // A space becomes +, & and = become %26 and %3D, é goes out as its two UTF-8 bytes, and an
    // empty value keeps its = sign. z comes before a because fields are not sorted.
    EXPECT_EQ(seen.body, "z=1&a+b=x%26y%3D%C3%A9&empty=");
    EXPECT_TRUE(rx.got[0].ok());
}

TEST_F(CurlHttpClientTest, APostDroppedWithoutAnswerIsNotSentAgain) {
    // A kept-alive connection first, then a post the server drops.
    server.script("/warm", LoopbackServer::reply("ok"));
    http.send(get(server.url("/warm")), rx.cb());
    ASSERT_TRUE(pumpUntil([&] { return rx.got.size() == 1; }));
    // libcurl may resend a request when a reused connection closes before any answer. For a post
    // that could carry out the same action twice, so the server must see exactly one.
    server.script("/pay", LoopbackServer::close());
    HttpRequest r = get(server.url("/pay"));
    r.method = HttpMethod::PostForm;
    r.form = {{"a", "1"}};
    http.send(r, rx.cb());
    ASSERT_TRUE(pumpUntil([&] { return rx.got.size() == 2; }));
    EXPECT_EQ(rx.got[1].outcome, HttpOutcome::Failed);
    EXPECT_EQ(server.count("/pay"), 1u);
}

TEST_F(CurlHttpClientTest, NetworkFailuresAreReportedWithTheirText) {
    server.script("/drop", LoopbackServer::close());
    http.send(get(server.url("/drop")), rx.cb());
    // Nothing listens on port 1 of the loopback.
    http.send(get("http://127.0.0.1:1/x"), rx.cb());
    http.send(get("ftp://127.0.0.1/x"), rx.cb());
    ASSERT_TRUE(pumpUntil([&] { return rx.got.size() == 3; }));
    // The three failures may arrive in any order, so they are checked only for what they share.
    for (const auto& r : rx.got) {
        EXPECT_EQ(r.outcome, HttpOutcome::Failed);
        EXPECT_FALSE(r.error.empty());
        EXPECT_FALSE(r.ok());
    }
}

TEST_F(CurlHttpClientTest, CompletionsRunFromPollNeverInsideSend) {
    // Even a transfer that fails at once waits for the next poll.
    http.send(get("ftp://127.0.0.1/x"), rx.cb());
    http.send(get("not an address"), rx.cb());
    EXPECT_TRUE(rx.got.empty());
    // A request that is bound to fail still counts as in flight until a poll reports it.
    EXPECT_EQ(http.inFlight(), 2u);
    ASSERT_TRUE(pumpUntil([&] { return rx.got.size() == 2; }));
}

TEST_F(CurlHttpClientTest, ACompletionMaySendTheNextRequest) {
    server.script("/a", LoopbackServer::reply("A"));
    server.script("/b", LoopbackServer::reply("B"));
    rx.then = [&](const HttpResponse& r) {
        // Only the body "A" triggers a new request, so the chain ends after "B".
        if (r.body == "A") http.send(get(server.url("/b")), rx.cb());
    };
    http.send(get(server.url("/a")), rx.cb());
    ASSERT_TRUE(pumpUntil([&] { return rx.got.size() == 2; }));
    EXPECT_EQ(rx.got[1].body, "B");
}

TEST_F(CurlHttpClientTest, AbortCallsNothingAndClosesTheSocket) {
    server.script("/hang", LoopbackServer::hold());
    const auto id = http.send(get(server.url("/hang")), rx.cb());
    // Waits until the server holds the connection; aborting earlier could leave no open socket
    // whose closing can be seen.
    ASSERT_TRUE(pumpUntil([&] { return server.heldOpen("/hang") == 1; }));
    http.abort(id);
    http.abort(id);      // twice: ignored
    http.abort(999999);  // unknown: ignored
    EXPECT_EQ(http.inFlight(), 0u);
    // The server thread sees the close; the wait is bounded.
    ASSERT_TRUE(pumpUntil([&] { return server.heldOpen("/hang") == 0; }));
    EXPECT_TRUE(server.requests("/hang")[0].closedByClient);
    // A completion can only show up in a poll, so a few more are run before checking that none
    // came.
    for (int i = 0; i < 5; ++i) http.poll();
    EXPECT_TRUE(rx.got.empty());
}

TEST_F(CurlHttpClientTest, ADeadReceiverIsSkipped) {
    server.script("/x", LoopbackServer::reply("x"));
    auto gone = std::make_unique<Receiver>();
    http.send(get(server.url("/x")), gone->cb());
    // The receiver is gone before the first poll. The transfer must still run to its end and leave
    // the in-flight count at 0, with no call into freed memory.
    gone.reset();
    ASSERT_TRUE(pumpUntil([&] { return http.inFlight() == 0; }));
}

// Wall clock: the one test that waits for real time, to show that the total
// time-out ends a transfer the server never answers and closes its socket.
TEST_F(CurlHttpClientTest, TheTotalTimeOutEndsAHungTransferAndClosesItsSocket) {
    server.script("/slow", LoopbackServer::hold());
    // The server takes the request and never answers, so it is the total of 0.3 that runs out,
    // well before the other limit of 2.
    http.send(get(server.url("/slow"), 0.3), rx.cb());
    ASSERT_TRUE(pumpUntil([&] { return rx.got.size() == 1; }, 400));
    EXPECT_EQ(rx.got[0].outcome, HttpOutcome::TimedOut);
    EXPECT_FALSE(rx.got[0].error.empty());
    ASSERT_TRUE(pumpUntil([&] { return server.heldOpen("/slow") == 0; }));
    EXPECT_TRUE(server.requests("/slow")[0].closedByClient);
}

TEST_F(CurlHttpClientTest, TheEngineHookPollsOncePerFrame) {
    auto shared = std::make_shared<CurlHttpClient>();
    Engine engine;
    installHttpPolling(engine, shared);
    installHttpPolling(engine, shared);  // again: still one hook
    server.script("/e", LoopbackServer::reply("E"));
    shared->send(get(server.url("/e")), rx.cb());
    // poll is not called here, so the response can only arrive through the hook that runs in
    // engine.step.
    for (int i = 0; i < 500 && rx.got.empty(); ++i) {
        shared->waitForActivity(10);
        engine.step(0);
    }
    ASSERT_EQ(rx.got.size(), 1u);
    EXPECT_EQ(rx.got[0].body, "E");
    // Once the client is gone the hook does nothing.
    shared.reset();
    engine.step(0);
}
