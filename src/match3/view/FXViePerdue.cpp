/*
 * Shows the lost-life heart in a paused level and passes control on by callbacks: Start's timer
 * leads to DisparitionCoeur, whose shrink ends in DetruireCeMessage. That one creates the
 * lives-left message, or does without it, and hands ControllerM3::ValidePerdu on to be called in
 * each case. The pause taken in Start is not lifted here.
 */
#include "match3/view/FXViePerdue.h"

#include "foundation/ExtensionsMethods.h"
#include "foundation/Logger.h"
#include "foundation/SetTimeout.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/view/AppearThenDisapear.h"
#include "match3/view/UITexts.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Templates.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

using platform::Callback;
using platform::ui::RectTransform;

void FXViePerdue::Start() {
    ControllerM3::_Pause();
    platform::Engine& e = gameObject().engine();
    if (platform::GameObject* p = e.find(Parent)) gameObject().setParent(p, false);
    RectTransform& r = RectTransform::of(gameObject());
    ExtensionsMethods::SetScale_Anchored_AndNullify(r, TailleAuPop, 0, 0);
    platform::tween::scale(r, 1, TempsApparitionScale).setEase(platform::tween::Ease::OutBack, overshootEase);
    if (auto* g = gameObject().getComponent<platform::ui::CanvasGroup>()) {
        g->setAlpha(0);
        platform::tween::fade(*g, 1, TempsApparitionSAlpha).setEase(EaseAlpha, overshootEaseAlpha);
    }
    // With the defaults the heart reaches its normal size at 0.45 s and starts to leave at 0.65 +
    // 0.45 = 1.1 s.
    SetTimeout::Add(Callback::bind<&FXViePerdue::DisparitionCoeur>(this), DelaiLecture + TempsApparitionScale);
}

void FXViePerdue::DisparitionCoeur() {
    RectTransform& r = RectTransform::of(gameObject());
    // The shrink, not the fade, carries the sequence on, so an object without a CanvasGroup still
    // reaches the end. The fade is the shorter one, 0.25 s against 0.35 s.
    platform::tween::scale(r, 0, TempsPourScaleFinalAZero)
        .setEase(platform::tween::Ease::InBack)
        .onComplete(Callback::bind<&FXViePerdue::DetruireCeMessage>(this));
    if (auto* g = gameObject().getComponent<platform::ui::CanvasGroup>())
        platform::tween::fade(*g, 0, TempsPourAlphaFinalAZero).setEase(EaseAlpha);
}

void FXViePerdue::DetruireCeMessage() {
    if (fini_) return;
    fini_ = true;
    UITexts::HaveToUpdate = true;
    platform::Engine& e = gameObject().engine();
    platform::GameObject* parent = gameObject().parent();
    if (e.templates().has(MessageNBViesRestantes)) {
        platform::GameObject* m = e.templates().instantiate(MessageNBViesRestantes, parent);
        if (auto* a = m->getComponent<AppearThenDisapear>()) {
            // The static binding holds no pointer to this heart, which is destroyed below while
            // the message takes over.
            a->NextAction = Callback::bindStatic<&ControllerM3::ValidePerdu>();
        } else {
            SetTimeout::Add(Callback::bindStatic<&ControllerM3::ValidePerdu>(), 0);
        }
    } else {
        // The loss is validated all the same.
        Logger::Log("[FXViePerdue] no lives-left message, the loss is validated next frame");
        SetTimeout::Add(Callback::bindStatic<&ControllerM3::ValidePerdu>(), 0);
    }
    e.destroy(&gameObject());
}
