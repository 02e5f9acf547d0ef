/*
 * Plays a score pop as a chain: a timer starts the growth, the end of the growth starts the
 * shrinking, and the end of that destroys the object. The rise runs alongside on its own tween and
 * does not drive the chain.
 */
#include "match3/view/PetitsScores.h"

#include "foundation/SetTimeout.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

using platform::Callback;
using platform::tween::Ease;

void PetitsScores::Start() {
    auto* r = gameObject().getComponent<platform::ui::RectTransform>();
    if (!r) {
        Destruction();
        return;
    }
    // Zero scale keeps the pop unseen until the timer fires.
    r->setLocalScale({0, 0, 1});
    // With the default values the rise lasts 0.3 s and ends 0.4 s after the start, before the
    // shrinking begins at 0.45 s.
    platform::tween::anchorPosY(*r, r->anchoredPosition().y + 35, DelaiAvantRescalingDown * 3)
        .setDelay(InitialDelai)
        .setEase(Ease::OutExpo);
    SetTimeout::Add(Callback::bind<&PetitsScores::ScaleUpInitial>(this), InitialDelai);
}

// The timer is bound to this component, so it must not outlive it.
void PetitsScores::OnDestroy() { SetTimeout::Remove(Callback::bind<&PetitsScores::ScaleUpInitial>(this)); }

void PetitsScores::ScaleUpInitial() {
    auto* r = gameObject().getComponent<platform::ui::RectTransform>();
    if (!r) return Destruction();
    // A pop whose tween is cut short still goes.
    platform::tween::scale(*r, 1, SpeedScaleUp)
        .setEase(Ease::OutExpo)
        .onComplete(Callback::bind<&PetitsScores::ScaleUpFinal>(this))
        .onKill(Callback::bind<&PetitsScores::Destruction>(this));
}

void PetitsScores::ScaleUpFinal() {
    auto* r = gameObject().getComponent<platform::ui::RectTransform>();
    if (!r) return Destruction();
    platform::tween::scale(*r, 0, SpeedScaleDown)
        .setDelay(DelaiAvantRescalingDown)
        .onComplete(Callback::bind<&PetitsScores::Destruction>(this))
        .onKill(Callback::bind<&PetitsScores::Destruction>(this));
}

void PetitsScores::Destruction() { gameObject().engine().destroy(&gameObject()); }
