/*
 * Adds the same amount to both sides on each fixed step: with a 0.02 s step, 10 per second adds
 * 0.2.
 */
#include "match3/view/WidtheightCombo.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

void WidtheightCombo::FixedUpdate() {
    auto* r = gameObject().getComponent<platform::ui::RectTransform>();
    if (!r) return;
    const float d = ValueCroissance * static_cast<float>(gameObject().engine().time().fixedDeltaTime);
    const platform::ui::Vec2 s = r->sizeDelta();
    r->setSizeDelta({s.x + d, s.y + d});
}
