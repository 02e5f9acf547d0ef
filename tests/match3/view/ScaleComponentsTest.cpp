/*
 * Runs the show and hide animations of the level screen on a hand-driven engine and reads the
 * resulting scale, alpha and active flags at chosen moments. Components are configured between
 * addComponent and the first frame, since that frame is when they start and may show themselves.
 * Most tests then call _Show or _Hide and step time to just before and just after an expected
 * change. The last test uses the real level scene and its effect templates instead of bare
 * objects.
 */
#include <gtest/gtest.h>

#include "match3/runtime/BoardViews.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/CreationTableau.h"
#include "match3/view/Match3PieceView.h"
#include "match3/view/Match3Scene.h"
#include "match3/view/ScaleAuStart.h"
#include "match3/runtime/ScaleAuStartNoRect.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Templates.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "support/LevelScreenFixture.h"

namespace {

using platform::GameObject;
using platform::ui::RectTransform;

class ScaleComponentsTest : public testing_support::LevelScreenFixture<testing_support::EngineFixture> {
protected:
    // The controller's state is static, so it is reset on both sides of each test.
    ScaleComponentsTest() { ControllerM3::ResetAtScreenStart(); }
    ~ScaleComponentsTest() override { ControllerM3::ResetAtScreenStart(); }
    GameObject* rectObject(const char* name) {
        GameObject* o = engine().createObject(name);
        RectTransform::of(*o);
        return o;
    }
    // Reads x only, which stands for the whole scale as long as the tweens scale the axes alike.
    static float scaleOf(GameObject* o) { return RectTransform::of(*o).localScale().x; }
};

TEST_F(ScaleComponentsTest, ShowScalesAtOnceWhateverTheDelayAndHideShrinksInATenthOfASecond) {
    for (float delai : {0.0f, 1.55f, -0.35f}) {
        SCOPED_TRACE(delai);
        GameObject* board = rectObject("Canvas x2");
        auto* s = board->addComponent<ScaleAuStartNoRect>();
        s->HaveToWaitForACallToShow = true;
        frames(1);
        EXPECT_FLOAT_EQ(scaleOf(board), 1);  // waits for the call
        // The scale drops to 0 inside the call itself, before a frame runs. Three frames later it
        // has to be above 0 even for the 1.55 s delay, which shows that the delay does not hold
        // back the scale.
        s->_Show(delai);
        EXPECT_FLOAT_EQ(scaleOf(board), 0);
        frames(3);
        EXPECT_GT(scaleOf(board), 0);  // already growing
        engine().runFor(0.5);
        EXPECT_NEAR(scaleOf(board), 1, 1e-4);
        s->_Hide();
        // Slightly more than the tenth of a second the shrink takes, so that the last frame is
        // included.
        engine().runFor(0.13);
        EXPECT_NEAR(scaleOf(board), 0, 1e-4);
        // The next pass creates an object of the same name, so this one has to be gone first.
        engine().destroyImmediate(board);
    }
}

TEST_F(ScaleComponentsTest, AHideBeforeAnyShowDoesNothingAndOnlyTheRectangleKindRemovesTheWonFrame) {
    int removed = 0;
    // Counts through a reference to a local, so the hook may only fire while this test is running.
    ControllerM3::DestructionBonusHook = platform::Callback::lambda([&] { ++removed; });
    GameObject* glass = rectObject("Fond Mauve");
    auto* byTransform = glass->addComponent<ScaleAuStartNoRect>();
    byTransform->HaveToWaitForACallToShow = true;
    GameObject* board = rectObject("Canvas x2");
    auto* byRect = board->addComponent<ScaleAuStartNoRect>();
    byRect->HaveToWaitForACallToShow = true;
    // This flag is what separates the two components: byTransform keeps the default, and only the
    // one with false here fires the hook on a hide.
    byRect->HaveAtransform = false;
    frames(1);
    byTransform->_Hide();
    byRect->_Hide();
    // Longer than a hide lasts, so a shrink started by mistake would already show in the scales.
    engine().runFor(0.2);
    EXPECT_FLOAT_EQ(scaleOf(glass), 1);
    EXPECT_FLOAT_EQ(scaleOf(board), 1);
    EXPECT_EQ(removed, 0);

    byTransform->_Show(0);
    byRect->_Show(0);
    engine().runFor(0.5);
    byTransform->_Hide();
    EXPECT_EQ(removed, 0);
    byRect->_Hide();
    // No frame runs between the hide and this check: the hook fires inside _Hide, not at the end
    // of the shrink.
    EXPECT_EQ(removed, 1);
}

// A show and a hide do not stop each other: the call the level flow makes
// last does not decide, the tween that ends last does.
TEST_F(ScaleComponentsTest, AHideDuringAShowEndsShownAndAShowAfterAHideEndsShown) {
    GameObject* board = rectObject("Canvas x2");
    auto* s = board->addComponent<ScaleAuStartNoRect>();
    s->HaveToWaitForACallToShow = true;
    frames(1);
    s->_Show(0);
    engine().runFor(0.2);
    // The hide starts at 0.2 s and is over by about 0.3 s, while the show is still growing and
    // writes the last scale.
    s->_Hide();
    engine().runFor(0.5);
    EXPECT_NEAR(scaleOf(board), 1, 1e-4);
    s->_Hide();
    engine().runFor(0.05);
    // Here the show starts 0.05 s into the hide and outlasts it, so the board ends shown again.
    s->_Show(0);
    engine().runFor(0.5);
    EXPECT_NEAR(scaleOf(board), 1, 1e-4);
}

TEST_F(ScaleComponentsTest, TheBubblesShowAfterTheShowAndHideRightAfterTheHide) {
    GameObject* glass = rectObject("Fond Mauve");
    GameObject* bulles = engine().createObject("Bulle 1", glass);
    // Starts inactive, so that being active later can only come from the show.
    bulles->SetActive(false);
    auto* s = glass->addComponent<ScaleAuStartNoRect>();
    s->HaveToWaitForACallToShow = true;
    s->Bubulles = bulles;
    frames(1);
    s->_Show(1.55f);
    // The bubbles are due at 1.72 s, so the checks at 1.65 s and 1.75 s enclose that moment.
    engine().runFor(1.65);
    EXPECT_FALSE(bulles->activeSelf());
    engine().runFor(0.1);  // 0.47 + 1.25 s after the show
    EXPECT_TRUE(bulles->activeSelf());
    s->_Hide();
    // The bubbles outlast the shrink: still active 0.1 s after the hide, they are off by 0.15 s.
    engine().runFor(0.1);
    EXPECT_TRUE(bulles->activeSelf());
    engine().runFor(0.05);
    EXPECT_FALSE(bulles->activeSelf());

    // A hide soon after a show keeps them hidden: the later call decides.
    s->_Show(0);
    engine().runFor(0.3);
    s->_Hide();
    // Long enough for a reveal left over from the show to have fired, had the hide not overruled
    // it.
    engine().runFor(3);
    EXPECT_FALSE(bulles->activeSelf());
    // And a show right after a hide brings them back.
    s->_Hide();
    engine().runFor(0.05);
    s->_Show(0);
    engine().runFor(2);
    EXPECT_TRUE(bulles->activeSelf());
    // Bubbles gone before their time are left alone.
    s->_Hide();
    // Destroyed while the hide's switch-off is still due, and the component keeps its reference
    // for the next show. No expectation follows: the test passes if both calls run through without
    // touching the dead object.
    engine().destroyImmediate(bulles);
    engine().runFor(0.5);
    s->_Show(0);
    engine().runFor(2);
}

TEST_F(ScaleComponentsTest, AShowingObjectShowsItselfWhenItStarts) {
    GameObject* o = rectObject("panel");
    // HaveToWaitForACallToShow keeps its default here, so the start itself triggers the show. A
    // target of 0.8 tells the component's own final value apart from the object's initial scale of
    // 1.
    o->addComponent<ScaleAuStartNoRect>()->ValueScaleFinal = 0.8f;
    frames(1);
    EXPECT_LT(scaleOf(o), 0.8f);
    engine().runFor(0.5);
    EXPECT_NEAR(scaleOf(o), 0.8f, 1e-4);
}

TEST_F(ScaleComponentsTest, ScaleAuStartStaysHiddenUntilItsPause) {
    GameObject* o = rectObject("reward");
    // A scale other than 1 shows that the component remembers the object's own scale and grows
    // back to it, rather than to a fixed value.
    RectTransform::of(*o).setLocalScale({1.4f, 1.4f, 1.4f});
    auto* group = o->addComponent<platform::ui::CanvasGroup>();
    o->addComponent<ScaleAuStart>();
    frames(1);
    engine().runFor(0.78);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    EXPECT_FLOAT_EQ(scaleOf(o), 0);
    engine().runFor(0.15);  // 0.93 s: fading, not yet growing
    EXPECT_GT(group->alpha(), 0);
    EXPECT_FLOAT_EQ(scaleOf(o), 0);
    engine().runFor(0.6);
    EXPECT_NEAR(scaleOf(o), 1.4f, 1e-4);
    EXPECT_NEAR(group->alpha(), 1, 1e-4);
}

// On the level's own objects: a landing's star burst draws in on itself, and
// the ice breaking on a piece grows its flash, fades it and goes.
TEST_F(ScaleComponentsTest, ScaleDownAndScaleUpThenDestroy) {
    Match3Scene::Build(engine());
    frames(1);
    GameObject* cadre = engine().find("Canvas/Match3_portrait/fx");
    ASSERT_TRUE(cadre);
    GameObject* down = engine().templates().instantiate("Star", cadre);
    ASSERT_TRUE(down);
    auto piece = CreationTableau::Instance()->Views->CreatePiece("Item_1_1", 0, 0);
    ASSERT_TRUE(piece);
    piece->PlayEffect("FxGlaceBreak", 0);
    // The interface returned by CreatePiece does not give the scene object, hence the cast to the
    // view class. The effect is then found as a child named after it.
    GameObject* onPiece = static_cast<Match3PieceView&>(*piece).object();
    ASSERT_TRUE(onPiece);
    GameObject* up = onPiece->findChild("FxGlaceBreak");
    ASSERT_TRUE(up);
    auto* image = up->getComponent<platform::ui::Image>();
    ASSERT_TRUE(image);
    // The raw pointer would dangle once the effect destroys itself. The Ref turns false instead,
    // which is how the end is detected.
    platform::Ref<GameObject> upRef(up);
    frames(1);
    EXPECT_LT(scaleOf(up), 0.3f);  // from 0.1
    // Stops between the end of the growth and the end of the fade at 0.55 s, the only window in
    // which full size and partial alpha can both be seen.
    engine().runFor(0.52);
    EXPECT_NEAR(scaleOf(down), 0, 1e-4);
    EXPECT_NEAR(scaleOf(up), 1.65f, 1e-4);
    EXPECT_LT(image->alpha(), 1);
    ASSERT_TRUE(upRef);
    engine().runFor(0.1);  // the fade ends at 0.55 s
    EXPECT_FALSE(upRef);
    piece->Destroy();
}

}  // namespace
