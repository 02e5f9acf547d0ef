/*
 * Gives an object hover and press feedback and dispatches its clicks. Awake records the resting
 * scale and shadow distance, and the handlers compute their looks from these, so effects do not
 * pile up. The isOver flag lets a release choose between the hover and the resting look.
 */
#include "ui/ButtonSimple.h"

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "ui/UiKitServices.h"

using platform::ui::RectTransform;

void ButtonSimple::Awake() {
    isOver = false;
    if (!shadow) shadow = gameObject().getComponent<platform::ui::Shadow>();
    if (auto* s = shadow.get()) baseShadowDist = s->effectDistance();
    InitialScale = RectTransform::of(gameObject()).localScale();
}

void ButtonSimple::hovered() {
    auto& rt = RectTransform::of(gameObject());
    rt.setLocalScale(InitialScale * 1.02f);
    if (auto* s = shadow.get()) {
        const float w = rt.rect().width;
        // Half the added width is what the right edge gains: a width of 200 grows by 4, so g is 2
        // and a shadow at (3, -3) moves to (5, -5).
        const float g = (w * 1.02f - w) * 0.5f;
        s->setEffectDistance({baseShadowDist.x + g, baseShadowDist.y - g});
    }
}

void ButtonSimple::resting() {
    RectTransform::of(gameObject()).setLocalScale(InitialScale);
    if (auto* s = shadow.get()) s->setEffectDistance(baseShadowDist);
}

void ButtonSimple::OnPointerEnter(platform::ui::PointerEventData&) {
    // A repeated enter is ignored, so the cursor callback runs once per hover.
    if (!clickable || isOver) return;
    isOver = true;
    hovered();
    if (auto& f = UiKitServices::Get().ShowHandCursor) f();
}

void ButtonSimple::OnPointerExit(platform::ui::PointerEventData&) {
    if (!clickable || !isOver) return;
    isOver = false;
    resting();
    if (auto& f = UiKitServices::Get().RemoveHandCursor) f();
}

void ButtonSimple::OnPointerDown(platform::ui::PointerEventData&) {
    if (!clickable) return;
    RectTransform::of(gameObject()).setLocalScale(InitialScale * 0.98f);
    // A pressed button gets this fixed short shadow whatever its resting distance; the release
    // restores the right one.
    if (auto* s = shadow.get()) s->setEffectDistance({1, -1});
}

void ButtonSimple::OnPointerUp(platform::ui::PointerEventData&) {
    if (!clickable) return;
    if (isOver)
        hovered();
    else
        resting();
}

void ButtonSimple::OnPointerClick(platform::ui::PointerEventData&) {
    if (!clickable) return;
    listeners_.Dispatch(ID);
}
