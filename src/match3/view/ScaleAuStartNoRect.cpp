/*
 * Pops an object in from zero scale and shrinks it back, through its plain or rectangle transform
 * as HaveAtransform selects. Start shows it unless the flag leaves that to a later _Show call.
 */
#include "match3/view/ScaleAuStartNoRect.h"

#include "match3/runtime/ControllerM3.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"

using namespace platform;

void ScaleAuStartNoRect::Start() {
    if (!HaveToWaitForACallToShow) _Show(0);
}

void ScaleAuStartNoRect::_Show(float) {
    ui::Transform* t = gameObject().transformOrNull();
    if (HaveAtransform) {
        mytransform = t;
    } else {
        MyRectTransform = dynamic_cast<ui::RectTransform*>(t);
        // Null when the object's transform is not a RectTransform; the show then stops below,
        // leaving the scale untouched.
        t = MyRectTransform.get();
    }
    if (!t) return;
    t->setLocalScale({0, 0, 0});
    tween::scale(*t, ValueScaleFinal, SpeedAppearing).setEase(tween::Ease::OutBack);
}

void ScaleAuStartNoRect::_Hide() {
    ui::Transform* t = nullptr;
    if (HaveAtransform) {
        if (!mytransform) return;
        t = gameObject().transformOrNull();
        mytransform = t;
    } else {
        // Without a reference, which _Show stores, the hide ends before DestructionBonus is
        // called.
        if (!MyRectTransform) return;
        ControllerM3::DestructionBonus();
        MyRectTransform = dynamic_cast<ui::RectTransform*>(gameObject().transformOrNull());
        t = MyRectTransform.get();
    }
    if (!t) return;
    tween::scale(*t, 0.0f, DureeHide).setEase(tween::Ease::InBack);
}
