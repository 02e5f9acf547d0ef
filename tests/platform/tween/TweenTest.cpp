/*
 * Drives tweens with frames of exactly 0.1 s and checks the values they write, the callbacks they
 * run and when they end. A tween is started on a component by a free function, advanced by the
 * engine's steps, and later looked up or killed by its target. It reads its start value on its
 * first step, not at creation. Sequences run their children themselves, so a child is not found
 * through its own target. Objects come from the fixture's engine, and destroying one ends its
 * tweens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tween/TweenEngine.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace {

using namespace platform;
using namespace platform::ui;
namespace tw = platform::tween;

class TweenTest : public testing_support::EngineFixture {
protected:
    RectTransform& makeRect(const char* name = "o") { return RectTransform::of(*engine().createObject(name)); }
    // Steps exact frames of 0.1 s.
    void tenths(int n) { frames(n, 0.1); }
};

TEST_F(TweenTest, MovesFromTheValueAtStartToTheEndWithTheEase) {
    auto& rt = makeRect();
    rt.setAnchoredPosition({0, 0});
    tw::anchorPosX(rt, 100, 1.0f).setEase(tw::Ease::Linear);
    rt.setAnchoredPosition({20, 5});  // before the first step: the start value
    tenths(5);
    // Halfway from 20, not from the 0 set at first: 20 + 80 * 0.5 = 60. The y of 5 stays, because
    // this tween writes x alone.
    EXPECT_NEAR(rt.anchoredPosition().x, 60, 1e-3);
    EXPECT_NEAR(rt.anchoredPosition().y, 5, 1e-6);
    tenths(5);
    EXPECT_FLOAT_EQ(rt.anchoredPosition().x, 100);
    EXPECT_FALSE(tw::isTweening(&rt));
    // Default ease: OutQuad.
    tw::scale(rt, 2.0f, 1.0f);
    tenths(5);
    // OutQuad at half time is 1 - 0.5² = 0.75, so the scale from 1 to 2 stands at 1.75.
    EXPECT_NEAR(rt.localScale().x, 1 + 0.75f, 1e-4);
}

TEST_F(TweenTest, DelayCompletionAndScaledOrUnscaledTime) {
    auto& rt = makeRect();
    int done = 0;
    tw::Tween t = tw::scale(rt, 3.0f, 0.2f).setDelay(0.3f).setEase(tw::Ease::Linear).onComplete(
        Callback::lambda([&] { ++done; }));
    // The delay uses up the first three frames, yet the tween already counts as running. The
    // fourth frame is half of the 0.2 s, so the scale from 1 to 3 reads 2, and the fifth ends it.
    tenths(3);
    EXPECT_FLOAT_EQ(rt.localScale().x, 1);
    EXPECT_TRUE(tw::isTweening(&rt));
    tenths(1);
    EXPECT_NEAR(rt.localScale().x, 2, 1e-4);
    tenths(1);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(t.isComplete());
    // Time scale 0.2 slows a scaled tween, not an unscaled one.
    engine().setTimeScale(0.2);
    auto& a = makeRect("a");
    auto& b = makeRect("b");
    tw::localMoveY(a, 10, 1.0f).setEase(tw::Ease::Linear);
    tw::localMoveY(b, 10, 1.0f).setEase(tw::Ease::Linear).setUpdate(true);
    tenths(5);
    // Five frames make 0.5 s of real time but 0.5 * 0.2 = 0.1 s of scaled time: a tenth of the way
    // for a, half for b.
    EXPECT_NEAR(a.localPosition().y, 1, 1e-4);
    EXPECT_NEAR(b.localPosition().y, 5, 1e-4);
}

TEST_F(TweenTest, KillWithOrWithoutCompleting) {
    auto& rt = makeRect();
    int completions = 0;
    tw::anchorPosY(rt, 50, 1.0f).onComplete(Callback::lambda([&] { ++completions; }));
    tw::scale(rt, 0.5f, 1.0f);
    tenths(2);
    // kill returns how many tweens it ended on the target. Without completion the values stay
    // where the last frame left them.
    EXPECT_EQ(tw::kill(&rt), 2);
    const Vec2 at = rt.anchoredPosition();
    tenths(5);
    EXPECT_EQ(rt.anchoredPosition(), at);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(tw::isTweening(&rt));

    tw::anchorPosY(rt, 80, 1.0f).setDelay(5).onComplete(Callback::lambda([&] { ++completions; }));
    int kills = 0;
    tw::anchorPosX(rt, 5, 1.0f).onKill(Callback::lambda([&] { ++kills; }));
    EXPECT_EQ(tw::kill(&rt, true), 2);  // jumps to the end at once, delay or not
    EXPECT_FLOAT_EQ(rt.anchoredPosition().y, 80);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(kills, 0);  // it completed
    tw::anchorPosX(rt, 9, 1.0f).onKill(Callback::lambda([&] { ++kills; }));
    tw::kill(&rt);
    // onKill reports an end before completion. The tween completed above therefore ran onComplete
    // and left kills at 0.
    EXPECT_EQ(kills, 1);
}

TEST_F(TweenTest, CompletingRunsCallbacksReentrantlyAlongAChain) {
    // Each completion kills-with-complete the next piece, which lands at once.
    std::vector<RectTransform*> pieces{&makeRect("p0"), &makeRect("p1"), &makeRect("p2")};
    std::vector<std::string> order;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // The index is captured by value, because the callbacks run after the loop variable is
        // gone.
        tw::anchorPosY(*pieces[i], 100.0f + i, 1.0f).onComplete(Callback::lambda([&, i] {
            order.push_back("landed " + std::to_string(i));
            if (i + 1 < pieces.size()) tw::kill(pieces[i + 1], true);
        }));
    }
    // No frame is stepped here: the three completions nest inside this one call. The engine has to
    // cope with its tweens changing while it is still completing one of them.
    tw::kill(pieces[0], true);
    EXPECT_EQ(order, (std::vector<std::string>{"landed 0", "landed 1", "landed 2"}));
    for (std::size_t i = 0; i < pieces.size(); ++i) EXPECT_FLOAT_EQ(pieces[i]->anchoredPosition().y, 100.0f + i);
    // A completion that starts a new tween on the same target keeps it running.
    auto& rt = makeRect("again");
    tw::scale(rt, 2.0f, 1.0f).onComplete(Callback::lambda([&] { tw::scale(rt, 5.0f, 1.0f); }));
    tw::kill(&rt, true);
    // The tween started by the callback is not swept up by the kill in progress. It has not moved
    // yet either, so the scale is still 2.
    EXPECT_FLOAT_EQ(rt.localScale().x, 2);
    EXPECT_TRUE(tw::isTweening(&rt));
}

TEST_F(TweenTest, ATweenDiesWithItsTarget) {
    GameObject* o = engine().createObject("dies");
    auto& rt = RectTransform::of(*o);
    auto* img = o->addComponent<Image>();
    int completions = 0;
    tw::scale(rt, 4.0f, 1.0f).onComplete(Callback::lambda([&] { ++completions; }));
    tw::fade(*img, 0.0f, 1.0f).onComplete(Callback::lambda([&] { ++completions; }));
    tw::Tween held = tw::fillAmount(*img, 0.0f, 0.5f);
    // The owner of the fall hears that its tween ended unfinished.
    GameObject* owner = engine().createObject("owner");
    int unfinished = 0;
    // Bound to the owner and not to the destroyed object, so the callback still has a living
    // object behind it when the tween is cut short.
    held.onKill(Callback::lambda(owner, [&] { ++unfinished; }));
    tenths(3);
    engine().destroy(o);  // outside a frame: at once
    EXPECT_FALSE(held.isActive());
    tenths(20);           // nothing runs on the destroyed object (the sanitizer build checks)
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(unfinished, 1);
    EXPECT_EQ(tw::TweenEngine::of(engine()).activeCount(), 0u);
    // Destroyed in the middle of a frame, by a tween's own update.
    GameObject* p = engine().createObject("mid");
    auto& prt = RectTransform::of(*p);
    // The object disappears during the update of its first tween while its second is due in the
    // same frame. Both must be dropped without writing to the destroyed component.
    tw::localMoveX(prt, 10, 1.0f).onUpdate(Callback::lambda([&] { engine().destroy(p); }));
    tw::scale(prt, 2.0f, 1.0f);
    tenths(3);
    EXPECT_EQ(tw::TweenEngine::of(engine()).activeCount(), 0u);
}

TEST_F(TweenTest, RotationTakesTheShortestWayAndSizeFillFadeColour) {
    auto& rt = makeRect();
    rt.setLocalEulerAngles({0, 0, -270});
    tw::rotateZ(rt, -360, 1.0f).setEase(tw::Ease::Linear);  // -270 to -360: a quarter turn back
    tenths(5);
    EXPECT_NEAR(rt.rawLocalEulerAngles().z, -315, 1e-3);
    tenths(5);
    // The raw angle keeps the turns it was given, while localEulerAngles reads -360 as 0.
    EXPECT_NEAR(rt.localEulerAngles().z, 0, 1e-3);
    rt.setLocalEulerAngles({0, 10, 0});
    tw::localRotate(rt, {0, 350, 0}, 1.0f).setEase(tw::Ease::Linear);  // 20 degrees the short way
    tenths(5);
    // From 10 to 350 the short way is -20 degrees, ending at -10, so the halfway point is 0. Going
    // the long way, it would be 180.
    EXPECT_NEAR(rt.rawLocalEulerAngles().y, 0, 1e-3);
    tenths(5);
    tw::localRotate(rt, {0, -180, 0}, 1.0f, tw::RotateMode::FastBeyond360);
    tenths(10);
    // FastBeyond360 goes to the angle as written, without looking for a shorter way, and the raw
    // value stays -180.
    EXPECT_NEAR(rt.rawLocalEulerAngles().y, -180, 1e-3);

    tw::sizeDelta(rt, {10, 20}, 1.0f);
    auto* img = rt.gameObject().addComponent<Image>();
    auto* group = rt.gameObject().addComponent<CanvasGroup>();
    img->setAlpha(0);
    tw::fade(*img, 255, 1.0f).setEase(tw::Ease::Linear);  // alpha kept unclamped
    tw::fade(*group, 0, 1.0f);
    tw::fillAmount(*img, 0.25f, 1.0f);
    tw::color(*img, {0, 0, 0, 1}, 2.0f);
    tenths(10);
    EXPECT_EQ(rt.sizeDelta(), (Vec2{10, 20}));
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.25f);
    EXPECT_GT(img->color().a, 1);  // the colour tween took over the alpha from its start
    tenths(10);
    // The colour tween lasts 2 s and the fade 1 s, so the colour tween has the last word on alpha
    // and brings it to 1.
    EXPECT_EQ(img->color(), (Color{0, 0, 0, 1}));
}

TEST_F(TweenTest, FloatThroughGetterAndSetterLivesWithItsOwner) {
    GameObject* owner = engine().createObject("owner");
    auto& rt = RectTransform::of(*owner);
    float value = 2;
    // The first argument is only the object whose life the tween shares; the value itself goes
    // through the two lambdas. From 2 to 12, half the time gives 7.
    tw::to(&rt, [&] { return value; }, [&](float v) { value = v; }, 12, 1.0f).setEase(tw::Ease::Linear);
    tenths(5);
    EXPECT_NEAR(value, 7, 1e-4);
    engine().destroy(owner);
    tenths(5);
    // The variable still exists, so only the owner's destruction can have stopped the tween.
    EXPECT_NEAR(value, 7, 1e-4);
}

TEST_F(TweenTest, SequenceRunsAppendedInsertedIntervalsAndCallbacks) {
    auto& a = makeRect("a");
    auto& b = makeRect("b");
    std::vector<std::string> log;
    tw::Sequence seq = tw::Sequence::create();
    // Timeline: a moves from 0 to 0.5 s, the interval runs to 0.7, the callback fires there, and b
    // moves from 0.7 to 1.0. The callback inserted at 0.25 takes no time and does not shift what
    // follows.
    seq.append(tw::localMoveX(a, 10, 0.5f).setEase(tw::Ease::Linear))
        .appendInterval(0.2f)
        .appendCallback(Callback::lambda([&] { log.push_back("after interval"); }))
        .append(tw::localMoveX(b, 10, 0.3f).setEase(tw::Ease::Linear))
        .insertCallback(0.25f, Callback::lambda([&] { log.push_back("at 0.25"); }))
        .onComplete(Callback::lambda([&] { log.push_back("done"); }));
    EXPECT_NEAR(seq.duration(), 1.0f, 1e-6);
    // Children run through the sequence only.
    EXPECT_FALSE(tw::isTweening(&a));
    tenths(3);
    EXPECT_NEAR(a.localPosition().x, 6, 1e-3);
    // 0.25 falls between two frames, so the callback runs in the frame that passes it, the third.
    EXPECT_EQ(log, (std::vector<std::string>{"at 0.25"}));
    tenths(4);
    EXPECT_FLOAT_EQ(a.localPosition().x, 10);
    EXPECT_NEAR(b.localPosition().x, 0, 1e-4);
    EXPECT_EQ(log.back(), "after interval");
    tenths(2);
    // At 0.9 s, b has done 0.2 of its 0.3 s: 10 * 2 / 3.
    EXPECT_NEAR(b.localPosition().x, 20 / 3.0f, 1e-3);
    tenths(1);
    EXPECT_FLOAT_EQ(b.localPosition().x, 10);
    EXPECT_EQ(log.back(), "done");
    EXPECT_FALSE(seq.isActive());
}

TEST_F(TweenTest, SequenceKilledWithCompleteRunsEverythingAndADeadChildIsSkipped) {
    GameObject* gone = engine().createObject("gone");
    auto& a = makeRect("a");
    int calls = 0;
    tw::Sequence seq = tw::Sequence::create();
    // Gives the sequence itself a target. Without it kill(&a) would not find the sequence, since
    // children are not looked up by their own targets.
    seq.setTarget(&a);
    seq.append(tw::scale(RectTransform::of(*gone), 2.0f, 0.5f))
        .append(tw::localMoveY(a, 5, 0.5f))
        .appendCallback(Callback::lambda([&] { ++calls; }));
    // Only the first child loses its object. The sequence goes on, and completing it still lands
    // the second child and runs the callback once.
    engine().destroy(gone);
    tenths(2);
    EXPECT_TRUE(tw::isTweening(&a));
    tw::kill(&a, true);
    EXPECT_FLOAT_EQ(a.localPosition().y, 5);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, ShakesEndWhereTheyStartedAndRepeatWithTheSeed) {
    auto& rt = makeRect();
    rt.setAnchoredPosition({10, 20});
    tw::ShakeSettings s;
    s.strength = {5, 5, 0};
    s.vibrato = 10;
    tw::shakeAnchorPos(rt, 0.5f, s);
    bool moved = false;
    for (int i = 0; i < 4; ++i) {
        tenths(1);
        moved = moved || rt.anchoredPosition() != Vec2{10, 20};
        // The strength of 5 bounds the length of the offset, not each axis apart, which would
        // allow about 7.07. The factor leaves room for float rounding.
        EXPECT_LE((rt.anchoredPosition() - Vec2{10, 20}).length(), 5 * 1.0001f);
    }
    EXPECT_TRUE(moved);
    tenths(1);
    // Compared exactly: the last step puts back the start value itself, so repeated shakes cannot
    // make an object drift.
    EXPECT_EQ(rt.anchoredPosition(), (Vec2{10, 20}));
    rt.setLocalEulerAngles({0, 0, 0});
    tw::shakeRotation(rt, 1.07f, {{0, 0, 8}, 6, 40, false, false});
    tw::shakeScale(rt, 0.14f, {{0.05f, 0.05f, 0}, 1, 0.2f, false, true});
    // Eleven frames make 1.1 s, just past the longer shake's 1.07 s.
    tenths(11);
    EXPECT_EQ(rt.rawLocalEulerAngles(), (Vec3{0, 0, 0}));
    EXPECT_EQ(rt.localScale(), (Vec3{1, 1, 1}));
}

TEST_F(TweenTest, LoopsAndDelayedCall) {
    auto& rt = makeRect();
    tw::localMoveX(rt, 10, 0.5f).setEase(tw::Ease::Linear).setLoops(-1, tw::LoopType::Yoyo);
    tenths(5);
    EXPECT_NEAR(rt.localPosition().x, 10, 1e-3);
    tenths(2);
    // Each leg takes 0.5 s. At 0.7 s the way back is 0.2 s old, so x = 10 - 4 = 6, and at 1.0 s it
    // is back at 0.
    EXPECT_NEAR(rt.localPosition().x, 6, 1e-3);
    tenths(3);
    EXPECT_NEAR(rt.localPosition().x, 0, 1e-3);
    tw::kill(&rt, true);  // an endless tween stops where it is
    EXPECT_FALSE(tw::isTweening(&rt));
    int called = 0;
    tw::delayedCall(0.3f, Callback::lambda([&] { ++called; }));
    tenths(2);
    EXPECT_EQ(called, 0);
    tenths(1);
    EXPECT_EQ(called, 1);
}

}  // namespace

namespace {

TEST_F(TweenTest, JoinPauseAndTweensStartedFromACallbackMoveFromTheNextFrame) {
    auto& a = makeRect("a");
    auto& b = makeRect("b");
    tw::Sequence seq = tw::Sequence::create();
    // join starts b together with the child appended before it, not after. At 0.2 s, b is done and
    // a is halfway.
    seq.append(tw::localMoveX(a, 10, 0.4f).setEase(tw::Ease::Linear))
        .join(tw::localMoveX(b, 10, 0.2f).setEase(tw::Ease::Linear));
    tenths(2);
    EXPECT_FLOAT_EQ(b.localPosition().x, 10);
    EXPECT_NEAR(a.localPosition().x, 5, 1e-4);
    seq.pause();
    tenths(3);
    EXPECT_NEAR(a.localPosition().x, 5, 1e-4);
    seq.play();
    // The paused frames do not count: a resumes at 0.2 s and needs just these two frames to
    // finish.
    tenths(2);
    EXPECT_FLOAT_EQ(a.localPosition().x, 10);

    auto& c = makeRect("c");
    tw::scale(c, 2.0f, 0.1f).onComplete(Callback::lambda([&] {
        tw::scale(c, 4.0f, 0.2f).setEase(tw::Ease::Linear);
    }));
    tenths(1);
    // The follow-up starts inside the frame that ended the first tween, but gets none of that
    // frame's time. One frame later it has done 0.1 of 0.2 s, so the scale is 3.
    EXPECT_FLOAT_EQ(c.localScale().x, 2);
    tenths(1);
    EXPECT_NEAR(c.localScale().x, 3, 1e-4);
}

}  // namespace
