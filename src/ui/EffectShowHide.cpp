/*
 * Plays the effect in three stages: a reset to the start values, tweens to the end values, and a
 * timer that finally writes the end values themselves. Each reset first stops the tweens and
 * removes the pending timers, so a restart replaces the run before it. X and Y offsets are added
 * to _positionOrig, which therefore has to be the resting position when a reset reads it.
 */
#include "ui/EffectShowHide.h"

#include "foundation/ExtensionsMethods.h"
#include "foundation/SetTimeout.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Transform.h"

using platform::ui::Transform;


void EffectShowHide::Awake() {
    _positionOrig = Transform::of(gameObject()).localPosition();
    // The group is fetched only here, so animAlpha has to be set before Awake. If it is switched
    // on later, cGroup is null and the alpha channel is skipped.
    if (animAlpha) cGroup = gameObject().getOrAddComponent<platform::ui::CanvasGroup>();
}

void EffectShowHide::OnEnable() {
    if (isEffectShow && playOnActivate) {
        _reset();
        SetTimeout::Add(platform::Callback::bind<&EffectShowHide::_startAnim>(this), DelayOnActivate);
    }
}

void EffectShowHide::Start() {
    started = true;
    if (isEffectShow) {
        RefreshDatas();
        // This also removes a start timer that OnEnable has already added, so the first activation
        // does not play by itself.
        _reset();
    }
    // When both kinds of start were asked for before Start, the immediate one wins.
    if (startWaiting)
        StartNow();
    else if (startDelayedWaiting)
        StartDelayed();
}

void EffectShowHide::OnDisable() {
    if (isEffectShow && playOnActivate) _reset();
}

void EffectShowHide::RefreshDatas() { _positionOrig = Transform::of(gameObject()).localPosition(); }

void EffectShowHide::StartNow() {
    // Before Start has run, the request is only noted, and Start makes the call again.
    if (!started) {
        startWaiting = true;
        return;
    }
    startWaiting = false;
    _reset();
    _startAnim();
}

void EffectShowHide::StartDelayed() {
    if (!started) {
        startDelayedWaiting = true;
        return;
    }
    startDelayedWaiting = false;
    // A hide effect measures its offsets from where the object stands now: at x 200 with
    // DecalageXEnd 50, it moves towards 250.
    if (isEffectHide) RefreshDatas();
    _reset();
    SetTimeout::Add(platform::Callback::bind<&EffectShowHide::_startAnim>(this), Delay);
}

void EffectShowHide::_reset() {
    // Comes first, so that a tween still running cannot overwrite the start values set below.
    _clear(false);
    Transform& t = Transform::of(gameObject());
    if (animAlpha)
        if (auto* g = cGroup.get()) g->setAlpha(AlphaStart);
    if (animScale) ExtensionsMethods::SetScale(t, ScaleStart);
    if (animX) ExtensionsMethods::SetLocalX(t, _positionOrig.x + DecalageXStart);
    if (animY) ExtensionsMethods::SetLocalY(t, _positionOrig.y + DecalageYStart);
}

void EffectShowHide::_startAnim() {
    namespace tw = platform::tween;
    Transform& t = Transform::of(gameObject());
    if (animAlpha)
        if (auto* g = cGroup.get()) tw::fade(*g, AlphaEnd, Duration).setEase(Easing);
    if (animScale) tw::scale(t, ScaleEnd, Duration).setEase(Easing);
    if (animX) tw::localMoveX(t, _positionOrig.x + DecalageXEnd, Duration).setEase(Easing);
    if (animY) tw::localMoveY(t, _positionOrig.y + DecalageYEnd, Duration).setEase(Easing);
    // The end is timed separately from the tweens, with the same Duration, and _clear can cancel
    // it.
    SetTimeout::Add(platform::Callback::bind<&EffectShowHide::_animComplete>(this), Duration);
}

void EffectShowHide::_animComplete() {
    Transform& t = Transform::of(gameObject());
    if (animAlpha)
        if (auto* g = cGroup.get()) g->setAlpha(AlphaEnd);
    if (animScale) ExtensionsMethods::SetScale(t, ScaleEnd);
    if (animX) ExtensionsMethods::SetLocalX(t, _positionOrig.x + DecalageXEnd);
    if (animY) ExtensionsMethods::SetLocalY(t, _positionOrig.y + DecalageYEnd);
}

// Called for resets as well as destruction, so the group reference is dropped only in the second
// case; a later run still needs it.
void EffectShowHide::_clear(bool forDestroy) {
    if (animAlpha && cGroup) {
        platform::tween::kill(cGroup.get(), false);
        if (forDestroy) cGroup = nullptr;
    }
    if ((animScale || animX || animY) && gameObject().transformOrNull())
        platform::tween::kill(gameObject().transformOrNull(), false);
    SetTimeout::Remove(platform::Callback::bind<&EffectShowHide::_startAnim>(this));
    SetTimeout::Remove(platform::Callback::bind<&EffectShowHide::_animComplete>(this));
}
