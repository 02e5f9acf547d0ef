/*
 * Loops a scale pulse: grandir grows the sparkle, its completion calls retrecir, and that shrinks
 * it and schedules the next grandir.
 */
#include "cave/Grossis.h"

#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"

using platform::Callback;
namespace tween = platform::tween;

void Grossis::Start() {
    if (!monRect) monRect = &platform::ui::RectTransform::of(gameObject());
    monRect->setLocalScale({0, 0, 0});
    // Every step is bound to the sparkle, so none runs after it went.
    tween::delayedCall(InitialDelai, Callback::bind<&Grossis::grandir>(this)).setTarget(this);
}

void Grossis::grandir() {
    auto* r = monRect.get();
    if (!r) return;
    Up = true;
    tween::scale(*r, MaxValue, TempsScaling)
        .setEase(tween::Ease::InOutQuad)
        .setTarget(this)
        .onComplete(Callback::bind<&Grossis::retrecir>(this));
}

void Grossis::retrecir() {
    auto* r = monRect.get();
    if (!r) return;
    Up = false;
    tween::scale(*r, 0, TempsScaling).setEase(tween::Ease::InOutQuad).setTarget(this);
    // The delay runs from the start of the shrink, so by default 0.25 s of shrinking and 0.25 s of
    // rest follow 0.25 s of growth.
    tween::delayedCall(2 * TempsScaling, Callback::bind<&Grossis::grandir>(this)).setTarget(this);
}
