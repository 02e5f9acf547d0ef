/*
 * Plays a one-shot effect: Start launches the growth and the fade together, and whichever branch
 * times the end of the fade calls Detruire.
 */
#include "match3/view/ScaleUpThenDestroy.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Transform.h"

using namespace platform;

void ScaleUpThenDestroy::Start() {
    if (auto* t = gameObject().transformOrNull()) {
        t->setLocalScale({0.1f, 0.1f, 0.1f});
        tween::scale(*t, MaxValue, DureeScale);
    }
    // With the default values the object goes at 0.25 + 0.5 = 0.75 s, after the 0.5 s growth has
    // ended.
    auto end = Callback::bind<&ScaleUpThenDestroy::Detruire>(this);
    if (auto* image = gameObject().getComponent<ui::Image>())
        tween::fade(*image, 0.0f, SpeedDecrementationAlpha).setDelay(DelaiFade).onComplete(end);
    else
        // Without an image the object still goes when the fade would have ended.
        tween::delayedCall(DelaiFade + SpeedDecrementationAlpha, end).setTarget(this);
}

void ScaleUpThenDestroy::Detruire() { gameObject().engine().destroy(&gameObject()); }
