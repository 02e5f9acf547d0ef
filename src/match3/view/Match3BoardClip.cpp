/*
 * Copies the frame's size in LateUpdate, writing only on a difference; without a frame or a rect
 * nothing changes.
 */
#include "match3/view/Match3BoardClip.h"

#include "platform/GameObject.h"

void Match3BoardClip::LateUpdate() {
    auto* cadre = Cadre.get();
    auto* self = dynamic_cast<platform::ui::RectTransform*>(gameObject().transformOrNull());
    if (!cadre || !self) return;
    const auto size = cadre->sizeDelta();
    const auto now = self->sizeDelta();
    if (now.x != size.x || now.y != size.y) self->setSizeDelta(size);
}
