/*
 * Chains shrink, pause and grow through completion callbacks, one cycle taking about 0.25 + 0.1 +
 * 0.25 = 0.6 seconds. The pause comes only at the small size.
 */
#include "ui/FlecheScaling.h"

#include "foundation/SetTimeout.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"

void FlecheScaling::Start() {
    MonRect = &platform::ui::RectTransform::of(gameObject());
    // Read once, before the first shrink, so the cycles do not drift: from 2 the scale goes to 1.7
    // and back to 2.
    Scaleinit = MonRect->localScale().x;
    shrink();
}

void FlecheScaling::shrink() {
    if (auto* r = MonRect.get())
        platform::tween::scale(*r, Scaleinit * 0.85f, 0.25f)
            .setEase(platform::tween::Ease::OutQuad)
            .onComplete(platform::Callback::bind<&FlecheScaling::pause>(this));
}

void FlecheScaling::pause() { SetTimeout::Add(platform::Callback::bind<&FlecheScaling::grow>(this), 0.1f); }

void FlecheScaling::grow() {
    if (auto* r = MonRect.get())
        platform::tween::scale(*r, Scaleinit, 0.25f)
            .setEase(platform::tween::Ease::OutQuad)
            .onComplete(platform::Callback::bind<&FlecheScaling::shrink>(this));
}
