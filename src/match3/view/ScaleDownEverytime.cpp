/*
 * Shrinks its object to nothing once, at start, from whatever scale it then has.
 */
#include "match3/view/ScaleDownEverytime.h"

#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Transform.h"

void ScaleDownEverytime::Start() {
    if (auto* t = gameObject().transformOrNull())
        platform::tween::scale(*t, 0.0f, Duree).setEase(platform::tween::Ease::OutExpo);
}
