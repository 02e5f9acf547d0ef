/*
 * Registers the collider with the trigger system on enabling and works out its world box afresh
 * from the transform on each call.
 */
#include "platform/ui/BoxCollider2D.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TriggerSystem.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui {

void BoxCollider2D::OnEnable() { UiSystem::of(gameObject().engine()).triggers().add(this); }

Rect BoxCollider2D::worldBounds() const {
    Transform& t = Transform::of(gameObject());
    Rect local;
    // Both sides must be zero or less to take the rect; 10x0 stays a flat box.
    if (size_.x <= 0 && size_.y <= 0) {
        if (auto* rt = dynamic_cast<RectTransform*>(&t))
            local = rt->rect();
        local.x += offset_.x;
        local.y += offset_.y;
    } else {
        local = {offset_.x - size_.x / 2, offset_.y - size_.y / 2, size_.x, size_.y};
    }
    const Matrix4 w = t.localToWorldMatrix();
    Vec2 mn{1e30f, 1e30f}, mx{-1e30f, -1e30f};
    // Rotation or a negative scale can make any corner the outermost, so all four are transformed.
    for (Vec2 c : {local.min(), Vec2{local.x, local.yMax()}, local.max(), Vec2{local.xMax(), local.y}}) {
        const Vec3 p = w.transformPoint({c, 0});
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    return Rect::fromMinMax(mn, mx);
}

}  // namespace platform::ui
