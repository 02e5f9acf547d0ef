/*
 * Checks when the recording HTTP client delivers answers: send hands out an id, reply stores an
 * answer under it, and poll runs the completion. A request that was aborted, or whose bound
 * receiver has died, gets no call. Form encoding is checked last.
 */
#include <gtest/gtest.h>

#include "platform/RecordingHttpClient.h"

using namespace platform;

namespace {
struct Receiver : Trackable {
    std::vector<HttpResponse> got;
    void Done(const HttpResponse& r) { got.push_back(r); }
};
HttpRequest post(const char* url) {
    HttpRequest r;
    r.method = HttpMethod::PostForm;
    r.url = url;
    r.form = {{"a", "1"}};
    return r;
}
}  // namespace

TEST(RecordingHttpClient, AnswersArriveAtTheNextPollNeverInsideSend) {
    RecordingHttpClient http;
    Receiver rx;
    const auto id = http.send(post("https://x/1"), HttpCompletion::bind<&Receiver::Done>(&rx));
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(http.reply(id, {HttpOutcome::Completed, 200, "{}", ""}));
    EXPECT_TRUE(rx.got.empty());
    http.poll();
    ASSERT_EQ(rx.got.size(), 1u);
    EXPECT_TRUE(rx.got[0].ok());
    EXPECT_EQ(rx.got[0].body, "{}");
    EXPECT_TRUE(http.find(id)->answered);
    EXPECT_FALSE(http.reply(id, {}));  // no longer in flight
}

TEST(RecordingHttpClient, AbortedAndDeadCompletionsAreNeverCalled) {
    RecordingHttpClient http;
    Receiver rx;
    const auto a = http.send(post("https://x/a"), HttpCompletion::bind<&Receiver::Done>(&rx));
    http.reply(a, {HttpOutcome::Completed, 200, "", ""});
    http.abort(a);
    http.abort(999);  // unknown: ignored
    {
        // Destroyed before the poll with its answer already stored, so a delivery would write into
        // a dead object.
        Receiver gone;
        const auto b = http.send(post("https://x/b"), HttpCompletion::bind<&Receiver::Done>(&gone));
        http.reply(b, {HttpOutcome::TimedOut, 0, "", "time-out"});
    }
    http.poll();
    EXPECT_TRUE(rx.got.empty());
    EXPECT_TRUE(http.find(a)->aborted);
    EXPECT_EQ(http.inFlight(), 0u);
}

TEST(RecordingHttpClient, ACompletionMayAbortAnotherAnsweredInTheSamePoll) {
    RecordingHttpClient http;
    Receiver rx;
    // Declared first because the lambda captures it by reference; the real id is in place by the
    // time poll runs the first completion.
    HttpRequestId second = 0;
    auto first = http.send(post("https://x/1"), HttpCompletion::lambda([&](const HttpResponse&) { http.abort(second); }));
    second = http.send(post("https://x/2"), HttpCompletion::bind<&Receiver::Done>(&rx));
    http.replyAll({HttpOutcome::Completed, 200, "", ""});
    http.poll();
    EXPECT_TRUE(rx.got.empty());
    EXPECT_TRUE(http.find(first)->answered);
    EXPECT_TRUE(http.find(second)->aborted);
}

TEST(HttpForm, EncodesFieldsInOrder) {
    // A blank becomes +, so a literal + has to be written %2B; é is escaped as its two UTF-8
    // bytes, while ~ stays as it is.
    EXPECT_EQ(encodeForm({{"device_id", "a b"}, {"message", "[x] é&=+/~"}}),
              "device_id=a+b&message=%5Bx%5D+%C3%A9%26%3D%2B%2F~");
    EXPECT_EQ(encodeForm({}), "");
}
