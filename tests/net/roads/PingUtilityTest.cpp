/*
 * Runs PingUtility against a scripted server and a clock the tests move by hand. GetPingResult
 * takes a callback and a flag that forces a new ping, and it either answers at once or pings with
 * retries until it can. Its state is static: the ping in progress, the retry count and the last
 * positive answer. The tests cover the retry ladder, the timeout, the reuse of answers, replaced
 * callers and Stop.
 */
#include <gtest/gtest.h>

#include "EchangeFixture.h"

using namespace nettest;
using A = ActionsServeur;

namespace {

class PingUtilityTest : public EchangeFixture {
protected:
    // Labels each callback, so that answers shows who was told what and in which order. The lambda
    // captures this and must not run after the test object is gone.
    PingUtility::Reponse recorder(const std::string& who) {
        return PingUtility::Reponse::lambda([this, who](bool ok) { answers.push_back(who + (ok ? ":yes" : ":no")); });
    }
    std::vector<std::string> answers;
};

}  // namespace

TEST_F(PingUtilityTest, DeadServerLadderRetriesThenAnswersNo) {
    struct Case {
        const char* name;
        bool modeInit;
        S::Behaviour ping;
        // Pings sent before giving up: 7 after login and 6 at start-up, whether the server returns
        // an error or never replies.
        std::size_t gets;
    } cases[] = {
        {"after login, HTTP 500", false, S::reply("down", 500), 7},
        {"after login, hanging", false, S::hold(), 7},
        {"start-up, HTTP 500", true, S::reply("down", 500), 6},
        {"start-up, hanging", true, S::hold(), 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PingUtility::ResetForTesting();
        answers.clear();
        overlayShown = 0;
        // The server's count runs on across the rows, so each row measures a difference.
        const std::size_t before = server.count("/ping");
        ControllerExternalData::ModeInit = c.modeInit;
        server.setDefault("/ping", c.ping);
        PingUtility::GetPingResult(recorder("a"), false, 1);
        ASSERT_TRUE(pumpUntil([&] { return !answers.empty(); }, 0.25, 4000));
        EXPECT_EQ(answers, std::vector<std::string>{"a:no"});
        EXPECT_EQ(server.count("/ping") - before, c.gets);
        // The overlay from the third failure on; shown again at each later one.
        EXPECT_EQ(overlayShown, static_cast<int>(c.gets) - 3);
        EXPECT_FALSE(PingUtility::pinging);
        EXPECT_EQ(PingUtility::nb_retry, 0);
        // Every abandoned ping closed its socket.
        ASSERT_TRUE(pumpUntil([&] { return server.heldOpen("/ping") == 0; }));
    }
}

TEST_F(PingUtilityTest, APingTimesOutOnTheGameClock) {
    server.setDefault("/ping", S::hold());
    PingUtility::GetPingResult(recorder("a"), false, 1);
    settle();
    ASSERT_EQ(server.count("/ping"), 1u);
    advance(5.5);  // under 6 s: still the first ping
    EXPECT_EQ(server.count("/ping"), 1u);
    // 5.5 + 1.5 makes 7 s, past the 6.5 s at which the second ping is due.
    advance(1.5);  // abandoned after 6 s, retried 0.5 s later
    settle();
    EXPECT_EQ(server.count("/ping"), 2u);
    // One timeout leads to a retry, not to an answer for the caller.
    EXPECT_TRUE(answers.empty());
}

TEST_F(PingUtilityTest, OfflineAnswersNoAtOnceWithoutARequest) {
    ShellEchange::ReseauDisponible = [] { return false; };
    for (bool forced : {false, true}) PingUtility::GetPingResult(recorder(forced ? "forced" : "plain"), forced, 1);
    // Checked before settle, so both callbacks must have run inside GetPingResult itself. Forcing
    // makes no difference while offline.
    EXPECT_EQ(answers, (std::vector<std::string>{"plain:no", "forced:no"}));
    settle();
    EXPECT_EQ(server.count("/ping"), 0u);
}

TEST_F(PingUtilityTest, APositiveAnswerIsReusedFor30SecondsUnlessForced) {
    PingUtility::GetPingResult(recorder("1"), false, 1);
    ASSERT_TRUE(pumpUntil([&] { return answers.size() == 1; }));
    PingUtility::GetPingResult(recorder("cached"), false, 1);  // at once
    EXPECT_EQ(answers.size(), 2u);
    advance(29.5);
    PingUtility::GetPingResult(recorder("still"), false, 2);
    EXPECT_EQ(answers.size(), 3u);
    EXPECT_EQ(server.count("/ping"), 1u);
    // The last positive answer is still fresh here, so only the flag can cause this second
    // request.
    PingUtility::GetPingResult(recorder("forced"), true, 1);
    ASSERT_TRUE(pumpUntil([&] { return answers.size() == 4; }));
    EXPECT_EQ(server.count("/ping"), 2u);
    // Counted from the forced answer, which is the latest positive one.
    advance(30.5);
    PingUtility::GetPingResult(recorder("expired"), false, 1);
    ASSERT_TRUE(pumpUntil([&] { return answers.size() == 5; }));
    EXPECT_EQ(server.count("/ping"), 3u);
    EXPECT_EQ(answers, (std::vector<std::string>{"1:yes", "cached:yes", "still:yes", "forced:yes", "expired:yes"}));
}

TEST_F(PingUtilityTest, ANegativeAnswerIsNeverReused) {
    // Start-up mode gives the shorter ladder, so the no arrives after fewer pings.
    ControllerExternalData::ModeInit = true;
    server.setDefault("/ping", S::reply("", 500));
    PingUtility::GetPingResult(recorder("a"), false, 1);
    ASSERT_TRUE(pumpUntil([&] { return answers.size() == 1; }, 0.25));
    const auto n = server.count("/ping");
    server.setDefault("/ping", S::reply("ok"));
    PingUtility::GetPingResult(recorder("b"), false, 1);
    ASSERT_TRUE(pumpUntil([&] { return answers.size() == 2; }));
    // Exactly one more ping: the earlier no was not reused, and the new question succeeded at its
    // first attempt.
    EXPECT_EQ(server.count("/ping"), n + 1);
    EXPECT_EQ(answers.back(), "b:yes");
}

TEST_F(PingUtilityTest, AQuestionDuringAPingReplacesTheWaitingCaller) {
    server.script("/ping", S::hold());
    PingUtility::GetPingResult(recorder("first"), false, 1);
    settle();
    // Even a forced question does not start a second ping while one is in progress. It takes over
    // the waiting place, and the first caller is never answered.
    PingUtility::GetPingResult(recorder("second"), true, 1);
    EXPECT_EQ(server.count("/ping"), 1u);  // no second ping
    ASSERT_TRUE(server.answerHeld("/ping", S::reply("ok")));
    ASSERT_TRUE(pumpUntil([&] { return !answers.empty(); }));
    // Gives a late second answer time to show up before the list is compared.
    settle();
    EXPECT_EQ(answers, std::vector<std::string>{"second:yes"});
}

TEST_F(PingUtilityTest, ASuccessAfterFailuresResetsTheCount) {
    // The two scripted failures are used up in order, an error status and then a closed
    // connection. The third ping gets the default reply and succeeds.
    server.script("/ping", S::reply("", 500));
    server.script("/ping", S::close());
    PingUtility::GetPingResult(recorder("a"), false, 1);
    ASSERT_TRUE(pumpUntil([&] { return !answers.empty(); }, 0.25));
    EXPECT_EQ(answers, std::vector<std::string>{"a:yes"});
    EXPECT_EQ(server.count("/ping"), 3u);
    EXPECT_EQ(PingUtility::nb_retry, 0);
    // Two failures are one short of the third, which is the first to show the overlay.
    EXPECT_EQ(overlayShown, 0);
}

TEST_F(PingUtilityTest, StopEndsTheQuestionWithoutAnAnswer) {
    server.setDefault("/ping", S::reply("", 500));
    PingUtility::GetPingResult(recorder("a"), false, 1);
    // The small step is meant to stop inside the half-second pause, after the first failure and
    // before the retry goes out.
    ASSERT_TRUE(pumpUntil([&] { return PingUtility::nb_retry == 1; }, 0.05));
    PingUtility::Stop();  // during the retry pause
    // Far longer than the pause, so a retry that Stop had failed to cancel would show in the ping
    // count.
    advance(30);
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(PingUtility::pinging);
    EXPECT_EQ(server.count("/ping"), 1u);
}
