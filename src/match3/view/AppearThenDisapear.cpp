/*
 * Queues the whole life of a message in Start, where delayed tweens take it from pop-in through
 * the reading time to pop-out, and the end of the last scaling leads to Fin.
 */
#include "match3/view/AppearThenDisapear.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

using namespace platform;

void AppearThenDisapear::Start() {
    GameObject& me = gameObject();
    Parent = me.engine().find(CheminParent);
    // Moved under Parent before the position is set, since an anchored position is relative to the
    // parent.
    if (Parent) me.setParent(Parent.get(), false);
    auto* group = me.getComponent<ui::CanvasGroup>();
    if (auto* rt = dynamic_cast<ui::RectTransform*>(me.transformOrNull())) {
        rt->setLocalScale({TailleAuPop, TailleAuPop, TailleAuPop});
        rt->setAnchoredPosition3D({0, 0, 0});
        tween::scale(*rt, 1.0f, TempsApparitionScale).setEase(tween::Ease::OutBack, overshootEase);
        // With the defaults the exit starts at 0.65 + 0.45 = 1.10 s and Fin runs at 1.45 s; the
        // alpha reaches 0 sooner, at 1.35 s.
        const float hold = DelaiLecture + TempsApparitionScale;
        tween::scale(*rt, 0.0f, TempsPourScaleFinalAZero)
            .setDelay(hold)
            .setEase(tween::Ease::InBack)
            .onComplete(Callback::bind<&AppearThenDisapear::Fin>(this));
        if (group) {
            group->setAlpha(0);
            tween::fade(*group, 1.0f, TempsApparitionSAlpha).setEase(EaseAlpha, overshootEaseAlpha);
            tween::fade(*group, 0.0f, TempsPourAlphaFinalAZero).setDelay(hold).setEase(EaseAlpha);
        }
    } else {
        // Nothing to animate: the message still ends when it would have.
        tween::delayedCall(DelaiLecture + TempsApparitionScale + TempsPourScaleFinalAZero,
                           Callback::bind<&AppearThenDisapear::Fin>(this))
            .setTarget(this);
    }
}

void AppearThenDisapear::Fin() { DetruireCeFX(NextAction); }

// The callback runs first, before the message is destroyed, and an empty one is skipped.
void AppearThenDisapear::DetruireCeFX(const Callback& after) {
    if (after) after();
    gameObject().engine().destroy(&gameObject());
}
