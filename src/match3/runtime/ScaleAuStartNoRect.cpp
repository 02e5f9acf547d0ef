/*
 * Pops its object up from zero scale on a show and shrinks it back to zero on a hide, with timers
 * switching the optional bubbles. Both take their target from Echelle and keep it in mytransform
 * or MyRectTransform, which is how _Hide knows that a show came before.
 */
#include "match3/runtime/ScaleAuStartNoRect.h"

#include "foundation/SetTimeout.h"
#include "match3/runtime/ControllerM3.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"

using namespace platform;

void ScaleAuStartNoRect::Start() {
    if (!HaveToWaitForACallToShow) _Show(0);
}

// Both timers are bound to this object, so neither may stay pending once it is gone.
void ScaleAuStartNoRect::OnDestroy() {
    SetTimeout::Remove(Callback::bind<&ScaleAuStartNoRect::ShowBubulles>(this));
    SetTimeout::Remove(Callback::bind<&ScaleAuStartNoRect::HideBubulles>(this));
}

void ScaleAuStartNoRect::ShowBubulles() {
    if (auto* b = Bubulles.get()) b->SetActive(true);
}

void ScaleAuStartNoRect::HideBubulles() {
    if (auto* b = Bubulles.get()) b->SetActive(false);
}

void ScaleAuStartNoRect::_Show(float) {
    if (Bubulles) {
        // The latest call decides: a hide still pending must not hide the new show's bubbles.
        SetTimeout::Remove(Callback::bind<&ScaleAuStartNoRect::HideBubulles>(this));
        // With the default SpeedAppearing this is 0.47 + 1.25 = 1.72 s after the call.
        SetTimeout::Add(Callback::bind<&ScaleAuStartNoRect::ShowBubulles>(this), SpeedAppearing + 1.25f);
    }
    ui::Transform* t = Echelle();
    if (HaveAtransform) {
        mytransform = t;
    } else {
        // The cast gives null when the target is not a UI rectangle; nothing is scaled then, and a
        // later _Hide returns early.
        MyRectTransform = dynamic_cast<ui::RectTransform*>(t);
        t = MyRectTransform.get();
    }
    if (!t) return;
    t->setLocalScale({0, 0, 0});
    tween::scale(*t, ValueScaleFinal, SpeedAppearing).setEase(tween::Ease::OutBack);
}

void ScaleAuStartNoRect::_Hide() {
    if (Bubulles) {
        SetTimeout::Remove(Callback::bind<&ScaleAuStartNoRect::ShowBubulles>(this));
        SetTimeout::Add(Callback::bind<&ScaleAuStartNoRect::HideBubulles>(this), DureeHide);
    }
    ui::Transform* t = nullptr;
    if (HaveAtransform) {
        if (!mytransform) return;
        t = Echelle();
        mytransform = t;
    } else {
        if (!MyRectTransform) return;
        // Placed after the check, so a hide without an earlier show leaves the bonus alone.
        ControllerM3::DestructionBonus();
        MyRectTransform = dynamic_cast<ui::RectTransform*>(Echelle());
        t = MyRectTransform.get();
    }
    if (!t) return;
    tween::scale(*t, 0.0f, DureeHide).setEase(tween::Ease::InBack);
}
