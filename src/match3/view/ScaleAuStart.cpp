/*
 * Hides its object, then fades it in from 0.8 s and scales it up from 0.95 s with the default
 * delays.
 */
#include "match3/view/ScaleAuStart.h"

#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Transform.h"

using namespace platform;

void ScaleAuStart::Start() {
    if (auto* group = gameObject().getComponent<ui::CanvasGroup>()) {
        group->setAlpha(0);
        tween::fade(*group, 1.0f, 0.27f).setDelay(DelaiInitial);
    }
    ui::Transform* t = gameObject().transformOrNull();
    if (!t) return;
    // The scene scale must be read before it is zeroed, since it is the tween's target.
    ScaleInitial = t->localScale();
    t->setLocalScale({0, 0, 0});
    tween::scale(*t, ScaleInitial, SpeedAppearing).setDelay(DelaiInitial + InitialDelai).setEase(tween::Ease::OutBack);
}
