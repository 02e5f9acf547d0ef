/*
 * Exercises a show effect that animates scale, alpha and position from start values to end values,
 * on request, after a delay or on reactivation. Each case configures the component before
 * activation, steps engine time by hand, and reads the transform or canvas group at chosen
 * moments. Delays are proved by sampling on both sides of the expected start.
 */
#include "ui/EffectShowHide.h"

#include "UiKitFixture.h"
#include "foundation/SetTimeout.h"
#include "platform/tween/Tweens.h"

namespace {
using namespace uikit_test;

class EffectShowHideTest : public UiKitFixture {
protected:
    // The callback runs while the object is inactive, so the fields are set before the component
    // wakes. The anchored position (10, 20) is the resting place that the position offsets are
    // added to.
    EffectShowHide* makeEffect(const std::function<void(EffectShowHide&)>& configure) {
        GameObject* o = inactive("fx", makeCanvas());
        rt(o).setAnchoredPosition({10, 20});
        auto* fx = o->addComponent<EffectShowHide>();
        configure(*fx);
        o->SetActive(true);
        return fx;
    }
    static float scaleOf(EffectShowHide* fx) { return fx->gameObject().transformOrNull()->localScale().x; }
};

TEST_F(EffectShowHideTest, StartNowBeforeTheStartStepRunsOnceAtIt) {
    EffectShowHide* fx = makeEffect([](EffectShowHide& x) {
        x.isEffectShow = true;
        x.animScale = true;
    });
    fx->StartNow();
    EXPECT_FALSE(fx->Started());
    engine().step(0.05);
    EXPECT_TRUE(fx->Started());
    EXPECT_GT(scaleOf(fx), 0);  // the OutBack tween is under way
    // OutBack overshoots its end value before settling, so the upper bound sits above 1.
    EXPECT_LT(scaleOf(fx), 1.2f);
    engine().step(0.1);
    engine().step(0.06);
    EXPECT_FLOAT_EQ(scaleOf(fx), 1);  // snapped to the end value
}

TEST_F(EffectShowHideTest, ChannelsStartFromTheirStartValuesAndEndExactly) {
    EffectShowHide* fx = makeEffect([](EffectShowHide& x) {
        x.isEffectShow = true;
        x.animAlpha = x.animX = x.animY = true;
        x.DecalageXStart = -100;
        x.DecalageYStart = 50;
        x.DecalageYEnd = 5;
    });
    frames(1);
    auto* group = fx->gameObject().getComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    // Offsets add to the resting place: x starts at 10 - 100 = -90 and y at 20 + 50 = 70. With no
    // x end offset the run ends at x 10, and at y 20 + 5 = 25.
    expectNear(fx->gameObject().transformOrNull()->localPosition(), {10 - 100, 20 + 50, 0});
    fx->StartNow();
    engine().runFor(0.3);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    expectNear(fx->gameObject().transformOrNull()->localPosition(), {10, 25, 0});
}

TEST_F(EffectShowHideTest, StartDelayedTwiceRestartsTheWait) {
    EffectShowHide* fx = makeEffect([](EffectShowHide& x) {
        x.isEffectShow = true;
        x.animScale = true;
        x.Delay = 1;
    });
    frames(1);
    fx->StartDelayed();
    engine().runFor(0.6);
    fx->StartDelayed();
    // This is 1.4 s after the first request but 0.8 s after the second, so a wait that had not
    // restarted would already show a scale above 0. The next 0.5 s passes the 1 s delay and leaves
    // 0.3 s for the tween.
    engine().runFor(0.8);
    EXPECT_FLOAT_EQ(scaleOf(fx), 0);
    engine().runFor(0.5);
    EXPECT_FLOAT_EQ(scaleOf(fx), 1);
}

TEST_F(EffectShowHideTest, ReplaysOnActivationAndResetsOnDeactivation) {
    EffectShowHide* fx = makeEffect([](EffectShowHide& x) {
        x.isEffectShow = true;
        x.animScale = true;
        x.playOnActivate = true;
        x.DelayOnActivate = 0.5f;
    });
    engine().runFor(1);
    EXPECT_FLOAT_EQ(scaleOf(fx), 0);  // the first activation waits for a start request
    fx->StartNow();
    engine().runFor(0.3);
    EXPECT_FLOAT_EQ(scaleOf(fx), 1);
    fx->gameObject().SetActive(false);
    EXPECT_FLOAT_EQ(scaleOf(fx), 0);
    // No StartNow this time: reactivation itself starts the 0.5 s wait, still running at 0.4 s and
    // over, tween included, at 0.8 s.
    fx->gameObject().SetActive(true);
    engine().runFor(0.4);
    EXPECT_FLOAT_EQ(scaleOf(fx), 0);
    engine().runFor(0.4);
    EXPECT_FLOAT_EQ(scaleOf(fx), 1);
}

TEST_F(EffectShowHideTest, DestroyedMidRunLeavesNoTimerOrTween) {
    EffectShowHide* fx = makeEffect([](EffectShowHide& x) {
        x.isEffectShow = true;
        x.animScale = true;
        x.animAlpha = true;
        x.Delay = 0.5f;
    });
    frames(1);
    fx->StartDelayed();
    engine().runFor(0.6);  // tween running, completion scheduled
    auto* t = fx->gameObject().transformOrNull();
    EXPECT_TRUE(platform::tween::isTweening(t));
    const auto pending = SetTimeout::PendingCount();
    EXPECT_GE(pending, 1u);
    engine().destroyImmediate(&fx->gameObject());
    // Compared with the earlier count rather than with zero, since other timers may be pending;
    // destroying the object must remove exactly one.
    EXPECT_EQ(SetTimeout::PendingCount(), pending - 1);
    engine().runFor(0.5);  // nothing dangles
}

TEST_F(EffectShowHideTest, ClearStopsWhereItIs) {
    EffectShowHide* fx = makeEffect([](EffectShowHide& x) {
        x.isEffectShow = true;
        x.animScale = true;
        // A linear one-second tween makes the scale roughly equal the elapsed time, so about 0.5
        // is expected at the stop; the 0.3 to 0.7 bounds leave room for frame steps.
        x.Duration = 1;
        x.Easing = platform::tween::Ease::Linear;
    });
    frames(1);
    fx->StartNow();
    engine().runFor(0.5);
    fx->Clear();
    const float mid = scaleOf(fx);
    engine().runFor(1);
    EXPECT_FLOAT_EQ(scaleOf(fx), mid);
    EXPECT_GT(mid, 0.3f);
    EXPECT_LT(mid, 0.7f);
}

}  // namespace
