/*
 * Runs the small effect components against the engine clock and checks when each one appears,
 * finishes and removes its object. A test creates objects, adds or instantiates the component,
 * advances time and then asks a Ref, which turns false once its object is destroyed. Times within
 * a test add up, so each check belongs to the sum of the runs before it. Controller hooks and the
 * board's effect slot are static, and the fixture resets the controller around each test.
 */
#include <gtest/gtest.h>

#include "match3/runtime/BoardViews.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/CreationTableau.h"
#include "match3/runtime/EffectTemplates.h"
#include "match3/view/AppearThenDisapear.h"
#include "match3/view/DestroyAndCloseMenuRapide.h"
#include "match3/view/DestructionForFx.h"
#include "match3/runtime/EffetsApparition.h"
#include "match3/view/Match3Scene.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Templates.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextGraphic.h"
#include "support/EngineFixture.h"
#include "support/LevelScreenFixture.h"

namespace {

using platform::GameObject;
using platform::Ref;
using platform::ui::RectTransform;

class EffectHelpersTest : public testing_support::LevelScreenFixture<testing_support::EngineFixture> {
protected:
    EffectHelpersTest() { ControllerM3::ResetAtScreenStart(); }
    ~EffectHelpersTest() override { ControllerM3::ResetAtScreenStart(); }
    // Returns a plain pointer; tests that expect the object to be destroyed wrap it in a Ref
    // before time advances.
    GameObject* rectObject(const char* name, GameObject* parent = nullptr) {
        GameObject* o = engine().createObject(name, parent);
        RectTransform::of(*o);
        return o;
    }
};

// A piece's explosion, made by the board on its effect layer, and a colour
// bomb's lightning, made from its template as its emitter makes it, each end
// on their own; the quick menu's fold-and-close has no object in the level.
TEST_F(EffectHelpersTest, DestroyersEndTheirObjectAfterItsLifeTime) {
    Match3Scene::Build(engine());
    frames(1);
    engine().runFor(1.0);  // game time is not zero
    BoardViews& views = *CreationTableau::Instance()->Views;
    Ref<GameObject> explosion(
        views.CreateEffect(std::string(EffectTemplates::Explosions[0]), CreationTableau::FXFrontScore, 0, 0));
    ASSERT_TRUE(explosion);
    // The lightning is put on the layer the board chose for the explosion, so both live under the
    // same parent.
    GameObject* layer = explosion->parent();
    Ref<GameObject> menu(rectObject("gain"));
    int folds = 0;
    // Must be in place before the menu's 0.5 s run out, since the count is how the test sees the
    // fold.
    ControllerM3::ReplierMenuRapideHook = platform::Callback::lambda([&] { ++folds; });
    menu->addComponent<DestroyAndCloseMenuRapide>()->LaunchTime = 0.5f;
    Ref<GameObject> eclair(engine().templates().instantiate("EclairRouge", layer));
    ASSERT_TRUE(eclair);
    auto* img = eclair->getComponent<platform::ui::Image>();
    ASSERT_TRUE(img);
    // The checks fall at 0.48, 0.53, 0.85, 0.95, 1.05 and 1.25 s after creation. They bracket the
    // menu's end at 0.5 s, the start of the flash's sweep at 0.9 s, the explosion's end at 1 s and
    // the lightning's end at 1.2 s.
    engine().runFor(0.48);
    EXPECT_TRUE(menu);
    engine().runFor(0.05);
    EXPECT_FALSE(menu);
    // The fold runs exactly once, together with the destruction.
    EXPECT_EQ(folds, 1);
    // The lightning's flash sweeps away from 0.9 s and the lightning is gone at 1.2 s.
    engine().runFor(0.32);
    EXPECT_FLOAT_EQ(img->fillAmount(), 1);
    engine().runFor(0.1);
    EXPECT_LT(img->fillAmount(), 1);
    EXPECT_TRUE(explosion);
    engine().runFor(0.1);  // the explosion lasts its second
    EXPECT_FALSE(explosion);
    EXPECT_TRUE(eclair);
    engine().runFor(0.2);
    EXPECT_FALSE(eclair);
}

TEST_F(EffectHelpersTest, TheLargeEffectWaitsUnarmedAndThenDestroysOnlyItself) {
    Ref<GameObject> first(rectObject("MegaChampiFX"));
    auto* d1 = first->addComponent<DestructionForFx>();
    d1->LaunchTime = 0.5f;
    CreationTableau::MegaDoubleMushroomFX = first.get();
    engine().runFor(20);
    EXPECT_TRUE(first);  // never armed
    // The 0.5 s count from this moment, not from creation: after 20 s unarmed the object still
    // stands at 0.45 s more and is gone at 0.55 s.
    d1->ReadyToDestroy = true;
    // A later blast's effect takes the board's slot meanwhile.
    Ref<GameObject> second(rectObject("MegaChampiFX"));
    second->addComponent<DestructionForFx>();
    // The slot now points to the second effect, so the first one's end must neither destroy what
    // the slot holds nor clear it.
    CreationTableau::MegaDoubleMushroomFX = second.get();
    engine().runFor(0.45);
    EXPECT_TRUE(first);
    engine().runFor(0.1);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    EXPECT_EQ(CreationTableau::MegaDoubleMushroomFX.get(), second.get());
    // The second effect was never armed, so it outlives any delay.
    engine().runFor(6);
    EXPECT_TRUE(second);
}

TEST_F(EffectHelpersTest, PopIns) {
    GameObject* withImage = rectObject("img");
    auto* image = withImage->addComponent<platform::ui::Image>();
    EffetsApparition::EffectAppearing(*withImage, 3, 1, platform::tween::Ease::OutBack, 0.1f, 0.4f, false);
    // No time has passed yet: the starting scale and the zero alpha are set by the call itself, so
    // the object does not show at its final size during the delay.
    EXPECT_FLOAT_EQ(RectTransform::of(*withImage).localScale().x, 3);
    EXPECT_FLOAT_EQ(image->alpha(), 0);
    GameObject* untouched = rectObject("untouched");
    auto* kept = untouched->addComponent<platform::ui::Image>();
    // Here the last argument is true and the image's alpha must still be 1 at the end, while the
    // scale goes from 0 to 2.
    EffetsApparition::EffectAppearing(*untouched, 0, 2, platform::tween::Ease::Linear, 0, 0.4f, true);
    GameObject* group = rectObject("group");
    auto* cg = group->addComponent<platform::ui::CanvasGroup>();
    EffetsApparition::EffectAppearingGroupe(*group, 12, platform::tween::Ease::OutBack, 0.35f, 0.55f, 0.45f, 1.08f,
                                            false);
    GameObject* label = rectObject("label");
    auto* text = label->addComponent<platform::ui::TextGraphic>();
    // Disabled beforehand, so the check below proves that the helper switches the text on.
    text->setEnabled(false);
    EffetsApparition::EffectAppearingText(*text, 0.1f, "+5", 0, 1.2f, 1);
    EXPECT_TRUE(text->enabled());
    EXPECT_EQ(text->text(), "+5");
    // One second is long enough for all four effects to settle, so the values below are final
    // ones.
    engine().runFor(1.0);
    EXPECT_NEAR(RectTransform::of(*withImage).localScale().x, 1, 1e-4);
    EXPECT_GE(image->alpha(), 1);  // stored unclamped: opaque
    EXPECT_NEAR(RectTransform::of(*untouched).localScale().x, 2, 1e-4);
    EXPECT_FLOAT_EQ(kept->alpha(), 1);
    EXPECT_NEAR(RectTransform::of(*group).localScale().x, 1, 1e-4);
    EXPECT_NEAR(cg->alpha(), 1, 1e-4);
    EXPECT_NEAR(RectTransform::of(*label).localScale().x, 1.2f, 1e-4);
}

TEST_F(EffectHelpersTest, AMessagePopsHoldsAndGoesThenItsNextActionRuns) {
    GameObject* canvas = rectObject("Canvas");
    GameObject* m3 = rectObject("Match3_portrait", canvas);
    // The canvas, portrait and fx objects must exist before the first frame, when the message
    // moves itself from the root to under fx.
    GameObject* fx = rectObject("fx", m3);
    Ref<GameObject> msg(rectObject("message"));
    msg->addComponent<platform::ui::CanvasGroup>();
    auto* a = msg->addComponent<AppearThenDisapear>();
    int next = 0;
    a->NextAction = platform::Callback::lambda([&] { ++next; });
    frames(1);
    EXPECT_EQ(msg->parent(), fx);
    EXPECT_GT(RectTransform::of(*msg).localScale().x, 1);
    engine().runFor(1.0);
    // About 1 s in, the message has settled at its normal size and is still being held, so its
    // next action has not run.
    EXPECT_NEAR(RectTransform::of(*msg).localScale().x, 1, 1e-4);
    EXPECT_EQ(next, 0);
    // This brings the total to about 1.49 s, just past the end at 1.45 s; by then the action has
    // run once and the message is destroyed.
    engine().runFor(0.47);  // gone 1.45 s after it started
    EXPECT_EQ(next, 1);
    EXPECT_FALSE(msg);
}

}  // namespace
