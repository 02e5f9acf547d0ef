#include "cave/ArrowMoving.h"

#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"

namespace tween = platform::tween;

void ArrowMoving::Start() {
    if (!MyRect) MyRect = &platform::ui::RectTransform::of(gameObject());
    auto* r = MyRect.get();
    PosInitiale = r->anchoredPosition();
    // Bound to the arrow, so the loop ends with it.
    tween::anchorPosX(*r, PosInitiale.x + DecallageMax, TempsDeParcours)
        .setLoops(-1, tween::LoopType::Yoyo)
        .setTarget(this);
}
