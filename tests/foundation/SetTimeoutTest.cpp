#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/SetTimeout.h"
#include "support/EngineFixture.h"

using platform::Callback;

namespace {

// Records the order callbacks run in.
struct Probe : platform::Trackable {
    explicit Probe(std::vector<std::string>* order = nullptr, std::string name = "") : order(order), name(std::move(name)) {}
    std::vector<std::string>* order;
    std::string name;
    int runs = 0;
    Callback self() { return Callback::bind<&Probe::Run>(this); }
    void Run() {
        ++runs;
        if (order) order->push_back(name);
        if (onRun) onRun();
    }
    std::function<void()> onRun;
};

class SetTimeoutTest : public testing_support::EngineFixture {
protected:
    void stepSeconds(double s) { SetTimeout::Step(s); }
};

TEST_F(SetTimeoutTest, ZeroOrNegativeDelayRunsAtTheNextStepNeverInsideAdd) {
    Probe p;
    SetTimeout::Add(p.self(), 0.0f);
    EXPECT_EQ(p.runs, 0);
    stepSeconds(0);
    EXPECT_EQ(p.runs, 1);
    SetTimeout::Add(p.self(), -1.0f);
    EXPECT_EQ(p.runs, 1);
    stepSeconds(0.016);
    EXPECT_EQ(p.runs, 2);
    EXPECT_EQ(SetTimeout::PendingCount(), 0u);
}

TEST_F(SetTimeoutTest, DueExactlyAtTheClockRunsInThatStep) {
    Probe p;
    SetTimeout::Add(p.self(), 0.5f);
    stepSeconds(0.25);
    EXPECT_EQ(p.runs, 0);
    stepSeconds(0.25);
    EXPECT_EQ(p.runs, 1);
}

TEST_F(SetTimeoutTest, ReArmMovesTheDueTimeAndKeepsOneEntry) {
    Probe p;
    SetTimeout::Add(p.self(), 30.0f);
    stepSeconds(10);
    SetTimeout::Add(p.self(), 30.0f);  // now due at 40
    EXPECT_EQ(SetTimeout::PendingCount(), 1u);
    stepSeconds(29.5);
    EXPECT_EQ(p.runs, 0);
    stepSeconds(0.5);
    EXPECT_EQ(p.runs, 1);

    // Re-armed more often than its delay, a time-out never fires.
    SetTimeout::Add(p.self(), 1.0f);
    for (int i = 0; i < 100; ++i) {
        stepSeconds(0.5);
        SetTimeout::Add(p.self(), 1.0f);
    }
    EXPECT_EQ(p.runs, 1);
    // Re-arming earlier works too.
    SetTimeout::Add(p.self(), 0.25f);
    stepSeconds(0.25);
    EXPECT_EQ(p.runs, 2);
}

TEST_F(SetTimeoutTest, SeparatelyBuiltCallbacksAreOneEntryPerTarget) {
    Probe a, b;
    SetTimeout::Add(Callback::bind<&Probe::Run>(&a), 1.0f);
    SetTimeout::Add(Callback::bind<&Probe::Run>(&a), 2.0f);  // re-arms the first
    SetTimeout::Add(Callback::bind<&Probe::Run>(&b), 1.0f);  // another target: its own entry
    EXPECT_EQ(SetTimeout::PendingCount(), 2u);
    stepSeconds(1.0);
    EXPECT_EQ(a.runs, 0);
    EXPECT_EQ(b.runs, 1);
    SetTimeout::Remove(Callback::bind<&Probe::Run>(&a));  // a third build cancels it
    stepSeconds(5);
    EXPECT_EQ(a.runs, 0);
    SetTimeout::Remove(Callback::bind<&Probe::Run>(&a));  // nothing scheduled: nothing happens
}

TEST_F(SetTimeoutTest, RunOrderIsInsertionOrderWithFreedPlacesReusedLastFreedFirst) {
    std::vector<std::string> order;
    Probe a(&order, "A"), b(&order, "B"), c(&order, "C"), d(&order, "D"), e(&order, "E");
    SetTimeout::Add(a.self(), 1.0f);
    SetTimeout::Add(b.self(), 1.0f);
    SetTimeout::Add(c.self(), 1.0f);
    SetTimeout::Remove(a.self());     // frees place 0
    SetTimeout::Remove(c.self());     // frees place 2, the most recent
    SetTimeout::Add(d.self(), 1.0f);  // takes place 2
    SetTimeout::Add(e.self(), 1.0f);  // takes place 0
    stepSeconds(1);
    EXPECT_EQ(order, (std::vector<std::string>{"E", "B", "D"}));

    // The step freed places 0, 1, 2 in that order: new entries take them from 2 down.
    order.clear();
    SetTimeout::Add(a.self(), 1.0f);
    SetTimeout::Add(b.self(), 1.0f);
    SetTimeout::Add(c.self(), 1.0f);
    stepSeconds(1);
    EXPECT_EQ(order, (std::vector<std::string>{"C", "B", "A"}));
}

TEST_F(SetTimeoutTest, WithArgumentEntriesRunBeforeThoseWithout) {
    std::vector<std::string> order;
    Probe empty(&order, "empty");
    SetTimeout::Add(empty.self(), 0.0f);
    auto withArgs = SetTimeout::ArgsCallback::lambda([&](const SetTimeout::Args& args) {
        order.push_back("args:" + std::to_string(std::any_cast<int>(args.at(0))));
    });
    SetTimeout::Add(withArgs, 0.0f, {7});
    SetTimeout::Add(withArgs, 0.0f, {8});  // re-arm replaces the arguments
    stepSeconds(0);
    EXPECT_EQ(order, (std::vector<std::string>{"args:8", "empty"}));
}

TEST_F(SetTimeoutTest, SelfRescheduleWithZeroDelayRunsOncePerStep) {
    Probe p;
    p.onRun = [&] { SetTimeout::Add(p.self(), 0.0f); };
    SetTimeout::Add(p.self(), 0.0f);
    stepSeconds(0.01);
    EXPECT_EQ(p.runs, 1);
    stepSeconds(0.01);
    stepSeconds(0.01);
    EXPECT_EQ(p.runs, 3);
}

TEST_F(SetTimeoutTest, RemovingOrReArmingAnEntryAlreadyDueDoesNotStopItThisStep) {
    std::vector<std::string> order;
    Probe first(&order, "first"), second(&order, "second");
    first.onRun = [&] {
        SetTimeout::Remove(second.self());
        SetTimeout::Add(second.self(), 0.0f);  // re-armed: runs now, and again next step
    };
    SetTimeout::Add(first.self(), 0.0f);
    SetTimeout::Add(second.self(), 0.0f);
    stepSeconds(0);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    stepSeconds(0);
    EXPECT_EQ(second.runs, 2);
}

TEST_F(SetTimeoutTest, AFailingCallbackIsLoggedAndTheOthersStillRun) {
    Probe before, failing, after;
    failing.onRun = [] { throw std::runtime_error("boom"); };
    SetTimeout::Add(before.self(), 0.0f);
    SetTimeout::Add(failing.self(), 0.0f);
    SetTimeout::Add(after.self(), 0.0f);
    stepSeconds(0);
    EXPECT_EQ(before.runs, 1);
    EXPECT_EQ(after.runs, 1);
    EXPECT_TRUE(log().contains("boom"));
    // Forced, the failure reaches the caller.
    EXPECT_THROW(SetTimeout::ForceNow(failing.self()), std::runtime_error);
}

TEST_F(SetTimeoutTest, ForceOperations) {
    Probe p;
    SetTimeout::ForceNow(p.self());  // not scheduled: still runs once
    EXPECT_EQ(p.runs, 1);

    SetTimeout::Add(p.self(), 5.0f);
    SetTimeout::ForceNow(p.self());  // one-shot: taken
    EXPECT_EQ(p.runs, 2);
    EXPECT_FALSE(SetTimeout::IsScheduled(p.self()));

    SetTimeout::AddInterval(p.self(), 2.0f);
    SetTimeout::ForceNow(p.self());  // repeating: stays
    EXPECT_TRUE(SetTimeout::IsScheduled(p.self()));
    SetTimeout::ForceNowAndStopInterval(p.self());
    EXPECT_FALSE(SetTimeout::IsScheduled(p.self()));
    EXPECT_EQ(p.runs, 4);

    int got = -1;
    auto withArgs = SetTimeout::ArgsCallback::lambda(
        [&](const SetTimeout::Args& a) { got = a.empty() ? 0 : std::any_cast<int>(a[0]); });
    SetTimeout::ForceNow(withArgs);
    EXPECT_EQ(got, 0);  // no entry: no arguments
    SetTimeout::Add(withArgs, 3.0f, {42});
    SetTimeout::ForceNowAndStopInterval(withArgs);
    EXPECT_EQ(got, 42);
    EXPECT_EQ(SetTimeout::PendingCount(), 0u);
}

TEST_F(SetTimeoutTest, RepeatingEntryRunsOncePerPeriod) {
    Probe p;
    SetTimeout::AddInterval(p.self(), 1.0f);
    for (int i = 0; i < 126; ++i) SetTimeout::Step(1.0 / 60.0);  // 2.1 s at 60 fps
    EXPECT_EQ(p.runs, 2);
    EXPECT_TRUE(SetTimeout::IsScheduled(p.self()));

    // A long stall runs it once, not once per period it missed, and keeps its phase.
    stepSeconds(5.0);
    EXPECT_EQ(p.runs, 3);
    stepSeconds(0.5);
    EXPECT_EQ(p.runs, 3);
    stepSeconds(0.45);  // clock 8.05: due at 8, the period after the stall
    EXPECT_EQ(p.runs, 4);
    stepSeconds(0.5);
    EXPECT_EQ(p.runs, 4);

    SetTimeout::Remove(p.self());
    stepSeconds(1);
    EXPECT_EQ(p.runs, 4);
}

TEST_F(SetTimeoutTest, ACallbackWhoseTargetIsGoneIsDroppedNeverCalled) {
    auto p = std::make_unique<Probe>();
    SetTimeout::Add(p->self(), 0.5f);
    p.reset();
    stepSeconds(1);  // would be a use-after-free if it ran; the sanitizer build checks
    EXPECT_EQ(SetTimeout::PendingCount(), 0u);
}

TEST_F(SetTimeoutTest, FollowsTheEngineClockAndItsTimeScale) {
    Probe p;
    SetTimeout::Add(p.self(), 1.0f);
    engine().setTimeScale(0.2);  // the social network's own screen hides the game
    engine().runFor(4.9, 0.1);
    EXPECT_EQ(p.runs, 0);
    engine().runFor(0.2, 0.1);
    EXPECT_EQ(p.runs, 1);
    EXPECT_NEAR(SetTimeout::Current(), 1.02, 1e-6);
}

TEST_F(SetTimeoutTest, ClockKeepsFrameResolutionAfterLongRuns) {
    SetTimeout::Step(3.0 * 24 * 3600);  // three days
    Probe p;
    SetTimeout::Add(p.self(), 0.5f);
    // A float clock would round each frame down to 1/64 s here and need 32 frames.
    for (int i = 0; i < 31; ++i) SetTimeout::Step(1.0 / 60.0);
    EXPECT_EQ(p.runs, 1);
}

}  // namespace
