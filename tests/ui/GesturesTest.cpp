/*
 * Tests swipe recognition and a scroll view that follows the pointer along one axis at a time.
 * Pointer positions come from the simulated Input, while the event object passed to the handlers
 * stays the same, so each move must be set before the handler or engine step that reads it. Swipes
 * are decided on release and checked through a journal; scrolling is checked through the content
 * position and the fling velocity after engine steps.
 */
#include "ui/FixScrollRect.h"
#include "ui/SwipeDetector.h"

#include "UiKitFixture.h"
#include "platform/ui/Input.h"

namespace {
using namespace uikit_test;
using Gesture::FixScrollRect;
using Gesture::SwipeDetector;

// The journal is declared before the two recorders because members are built in declaration order
// and both recorders are constructed from it.
class SwipeDetectorTest : public UiKitFixture {
protected:
    // Right swipes feed two separate lists, the listeners and onSwipeRightActions; the journal
    // shows the listeners running first.
    SwipeDetector* makeZone() {
        auto* s = makeRect("swipe", makeCanvas(), {600, 300})->addComponent<SwipeDetector>();
        s->AddSwipeRightListener(platform::Callback::bind<&Recorder::Plain>(&right));
        s->AddSwipeLeftListener(platform::Callback::bind<&Recorder::Plain>(&left));
        s->onSwipeRightActions.addListener(platform::Callback::lambda([this] { journal.push_back("rightAction"); }));
        return s;
    }
    // A press at `from` and a release at `to`, the pointer over the zone.
    void gesture(SwipeDetector* s, Vec2 from, Vec2 to, bool exitBefore = false) {
        // Entering comes before pressing, since a press made while the pointer is not over the
        // zone does not count.
        s->OnPointerEnter(e);
        Input::pointerMove(from);
        s->OnPointerDown(e);
        Input::pointerMove(to);
        if (exitBefore) s->OnPointerExit(e);
        s->OnPointerUp(e);
    }
    PointerEventData e;
    std::vector<std::string> journal;
    Recorder right{journal, "right"}, left{journal, "left"};
};

TEST_F(SwipeDetectorTest, ThresholdsAndDirections) {
    // Each gesture starts at (300, 400). The sideways distance must exceed 100: x 400 gives
    // exactly 100 and fails, 400.5 passes. The vertical drift may reach 20 but not 21.
    struct Case {
        Vec2 to;
        std::vector<std::string> expected;
    } cases[] = {
        {{450, 410}, {"right", "rightAction"}},
        {{150, 400}, {"left"}},
        {{400, 400}, {}},         // exactly 100 sideways
        {{400.5f, 400}, {"right", "rightAction"}},
        {{450, 420}, {"right", "rightAction"}},  // 20 up still counts
        {{450, 421}, {}},
    };
    SwipeDetector* s = makeZone();
    for (const Case& c : cases) {
        journal.clear();
        gesture(s, {300, 400}, c.to);
        EXPECT_EQ(journal, c.expected) << c.to.x << "," << c.to.y;
        // The start position goes back to zero after every gesture, including those that raised
        // nothing.
        EXPECT_EQ(s->StartPosition(), Vec3{});
    }
}

TEST_F(SwipeDetectorTest, LeavingTheZoneOrPressingOutsideRaisesNothing) {
    SwipeDetector* s = makeZone();
    // A move of 200 to the right would count as a swipe, but the exit before the release cancels
    // it.
    gesture(s, {300, 400}, {500, 400}, true);
    EXPECT_TRUE(journal.empty());
    Input::pointerMove({300, 400});
    s->OnPointerDown(e);  // not over the zone yet
    s->OnPointerEnter(e);
    Input::pointerMove({500, 400});
    s->OnPointerUp(e);
    EXPECT_TRUE(journal.empty());
}

// One listener per (target, method): added again it still runs once.
TEST_F(SwipeDetectorTest, ListenersRemoveOneOrAll) {
    SwipeDetector* s = makeZone();
    Recorder autre{journal, "other"};
    // makeZone has already added this same target and method, so this call must not produce a
    // second "right".
    s->AddSwipeRightListener(platform::Callback::bind<&Recorder::Plain>(&right));
    s->AddSwipeRightListener(platform::Callback::bind<&Recorder::Plain>(&autre));
    gesture(s, {300, 400}, {500, 400});
    EXPECT_EQ(journal, (std::vector<std::string>{"right", "other", "rightAction"}));
    s->RemoveSwipeRightListener(platform::Callback::bind<&Recorder::Plain>(&right));
    journal.clear();
    gesture(s, {300, 400}, {500, 400});
    EXPECT_EQ(journal, (std::vector<std::string>{"other", "rightAction"}));
    // Clears the listeners only; the action held in onSwipeRightActions still runs.
    s->RemoveSwipeRightListeners();
    journal.clear();
    gesture(s, {300, 400}, {500, 400});
    EXPECT_EQ(journal, (std::vector<std::string>{"rightAction"}));
}

class FixScrollRectTest : public UiKitFixture {
protected:
    // Inertia is off and movement unrestricted, so the content shifts by exactly the pointer's
    // pixels, with no glide or clamping mixed into the expected positions.
    FixScrollRect* makeView(bool horizontal, bool vertical) {
        GameObject* view = inactive("view", makeCanvas(), {300, 300});
        auto* content = makeRect("content", view, {1000, 1000});
        auto* s = view->addComponent<FixScrollRect>();
        s->setContent(&rt(content));
        s->setHorizontal(horizontal);
        s->setVertical(vertical);
        s->setInertia(false);
        s->setMovementType(ScrollRect::MovementType::Unrestricted);
        view->SetActive(true);
        return s;
    }
    Vec2 contentPos(FixScrollRect* s) { return s->content()->anchoredPosition(); }
    PointerEventData e;
};

TEST_F(FixScrollRectTest, DragsTheDominantAxisOnlyAndByThePointerPixels) {
    FixScrollRect* s = makeView(true, true);
    Input::pointerMove({100, 100});
    s->OnPointerEnter(e);
    s->OnPointerDown(e);
    Input::pointerMove({130, 110});
    engine().step(1.0 / 60);
    // The move was (30, 10): x dominates, so the 10 upward pixels are dropped. They are not made
    // up later, as the next move of (10, 10) brings y only to 10.
    expectNear(contentPos(s), {30, 0});
    Input::pointerMove({140, 120});  // a tie moves the vertical axis
    engine().step(1.0 / 60);
    expectNear(contentPos(s), {30, 10});

    FixScrollRect* v = makeView(false, true);
    Input::pointerMove({100, 100});
    v->OnPointerEnter(e);
    v->OnPointerDown(e);
    // A purely sideways drag on a view that scrolls only vertically leaves the content where it
    // was.
    Input::pointerMove({200, 100});
    engine().step(1.0 / 60);
    expectNear(contentPos(v), {0, 0});
}

TEST_F(FixScrollRectTest, FlingNeedsFivePixelsAndWaitsForEveryTouch) {
    FixScrollRect* s = makeView(false, true);
    s->setInertia(true);
    // Presses, lets 0.1 s pass, moves up by lastMove and releases with the given touch count. The
    // count is set before the release so that the check sees it; the returned velocity is the one
    // right after the release, before another step.
    auto flingAfter = [&](float lastMove, int touches) {
        s->stopMovement();
        Input::pointerMove({100, 100});
        s->OnPointerEnter(e);
        s->OnPointerDown(e);
        engine().step(0.1);
        Input::pointerMove({100, 100 + lastMove});
        Input::setTouchCount(touches);
        s->OnPointerUp(e);
        return s->velocity();
    };
    EXPECT_EQ(flingAfter(4, 0), Vec2{});
    engine().step(0.1);
    EXPECT_EQ(s->velocity(), Vec2{});
    // Five pixels are enough for a fling, but the remaining touch holds it back: mustCheckUp keeps
    // the request until a step finds no touch left.
    flingAfter(5, 1);
    engine().step(0.1);
    EXPECT_EQ(s->velocity(), Vec2{});  // a finger still down: not yet
    EXPECT_TRUE(s->mustCheckUp);
    Input::setTouchCount(0);
    engine().step(0.1);
    EXPECT_GT(s->velocity().y, 0);
    EXPECT_FALSE(s->mustCheckUp);
}

TEST_F(FixScrollRectTest, AFlingWithNoElapsedTimeIsSkippedAndLogged) {
    FixScrollRect* s = makeView(false, true);
    s->setInertia(true);
    engine().setTimeScale(0);  // game time stands still
    Input::pointerMove({100, 100});
    s->OnPointerEnter(e);
    s->OnPointerDown(e);
    // The 40 pixels are well over the fling minimum, so only the zero elapsed time can prevent the
    // fling.
    Input::pointerMove({100, 140});
    s->OnPointerExit(e);  // the release check runs at once
    EXPECT_EQ(s->velocity(), Vec2{});
    EXPECT_TRUE(log().contains("lancer sans duree"));
    engine().setTimeScale(1);
}

}  // namespace
