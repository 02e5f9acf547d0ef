#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace platform::ui {

RectTransform& RectTransform::of(GameObject& object) {
    Transform* t = object.transformOrNull();
    if (auto* rt = dynamic_cast<RectTransform*>(t)) return *rt;
    if (!t) return *object.addComponent<RectTransform>();
    // A plain Transform is replaced, so its values are read before it is destroyed. Pointers to
    // the old one must not be used afterwards.
    const Vec3 pos = t->localPosition(), scale = t->localScale(), euler = t->rawLocalEulerAngles();
    object.engine().destroyImmediate(t);
    auto* rt = object.addComponent<RectTransform>();
    rt->setLocalScale(scale);
    rt->setLocalEulerAngles(euler);
    rt->setLocalPosition(pos);
    return *rt;
}

void RectTransform::setOffsetMin(Vec2 v) {
    const Vec2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    // Moves the lower-left corner and leaves the upper-right in place. With pivot 0.5, an offset
    // of 10 shrinks the size by 10 and shifts the pivot by 5.
    anchored_ += Vec2::scale(offset, Vec2{1, 1} - pivot_);
}

void RectTransform::setOffsetMax(Vec2 v) {
    const Vec2 offset = v - offsetMax();
    sizeDelta_ += offset;
    anchored_ += Vec2::scale(offset, pivot_);
}

Rect RectTransform::parentRect() const {
    if (auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
    // Without a RectTransform parent the rect is empty, so anchors add nothing and the size is
    // just the size delta.
    return {};
}

Rect RectTransform::rect() const {
    const Rect pr = parentRect();
    // Parent width 200, anchors 0 to 1 and size delta -20 give width 180; with pivot 0.5, x starts
    // at -90.
    const Vec2 size = Vec2::scale(pr.size(), anchorMax_ - anchorMin_) + sizeDelta_;
    const Vec2 pos = -Vec2::scale(size, pivot_);
    return {pos.x, pos.y, size.x, size.y};
}

Vec2 RectTransform::anchorReferencePoint() const {
    const Rect pr = parentRect();
    const Vec2 anchor = anchorMin_ + Vec2::scale(anchorMax_ - anchorMin_, pivot_);
    return pr.position() + Vec2::scale(pr.size(), anchor);
}

// Only z is stored; x and y follow from the anchors, so they shift when the parent's size changes.
Vec3 RectTransform::localPosition() const { return {anchorReferencePoint() + anchored_, localPosition_.z}; }

void RectTransform::setLocalPosition(Vec3 p) {
    anchored_ = p.xy() - anchorReferencePoint();
    localPosition_.z = p.z;
}

void RectTransform::setSizeWithCurrentAnchors(Axis axis, float size) {
    const Rect pr = parentRect();
    if (axis == Axis::Horizontal)
        sizeDelta_.x = size - pr.width * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - pr.height * (anchorMax_.y - anchorMin_.y);
}

void RectTransform::setInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const bool horizontal = edge == Edge::Left || edge == Edge::Right;
    const bool fromMax = edge == Edge::Right || edge == Edge::Top;
    const float anchor = fromMax ? 1.0f : 0.0f;
    if (horizontal) {
        anchorMin_.x = anchorMax_.x = anchor;
        sizeDelta_.x = size;
        // Both anchors now sit on the edge, so the delta is the whole size. On the right, inset
        // 10, size 100 and pivot 0.5 give -60, and the rect spans -110 to -10 from that edge.
        anchored_.x = fromMax ? -inset - size * (1 - pivot_.x) : inset + size * pivot_.x;
    } else {
        anchorMin_.y = anchorMax_.y = anchor;
        sizeDelta_.y = size;
        anchored_.y = fromMax ? -inset - size * (1 - pivot_.y) : inset + size * pivot_.y;
    }
}

std::array<Vec3, 4> RectTransform::localCorners() const {
    const Rect r = rect();
    // Lower left, upper left, upper right, lower right; worldCorners keeps this order.
    return {Vec3{r.x, r.y, 0}, Vec3{r.x, r.yMax(), 0}, Vec3{r.xMax(), r.yMax(), 0}, Vec3{r.xMax(), r.y, 0}};
}

std::array<Vec3, 4> RectTransform::worldCorners() const {
    auto c = localCorners();
    const Matrix4 w = localToWorldMatrix();
    for (auto& p : c) p = w.transformPoint(p);
    return c;
}

Vec2 RectTransform::screenPointToLocal(Vec2 screen) const {
    // The point on the rect's plane under the screen point, seen straight on.
    const Matrix4 w = localToWorldMatrix();
    const Matrix4 inv = w.inverse();
    const Vec3 o = inv.transformPoint({screen, 0});
    const Vec3 d = inv.transformVector({0, 0, 1});
    // The rect is seen edge-on and the line of sight never meets its plane, so the division is
    // avoided.
    if (std::abs(d.z) < 1e-9f) return o.xy();
    // Follows the line of sight to local z = 0. For a rect tilted 60 degrees about x, screen y 50
    // maps to local y 100.
    const float k = -o.z / d.z;
    return {o.x + d.x * k, o.y + d.y * k};
}

bool RectTransform::containsScreenPoint(Vec2 screen) const {
    // A rect scaled flat (a pop-in waiting at scale 0) has no inverse and takes
    // no tap; without this check the point would pass through unchanged.
    const Rect w = worldRect();
    if (!(w.width > 1e-6f) || !(w.height > 1e-6f)) return false;
    return rect().contains(screenPointToLocal(screen));
}

Rect RectTransform::worldRect() const {
    auto c = worldCorners();
    Vec2 mn = c[0].xy(), mx = c[0].xy();
    for (auto& p : c) {
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    return Rect::fromMinMax(mn, mx);
}

}  // namespace platform::ui
