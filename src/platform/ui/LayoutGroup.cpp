/*
 * Supplies the shared arithmetic for layout groups: which children take part, where their content
 * starts and how a child is pinned. Positions are distances from the left or top edge, converted
 * here to anchored positions.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/GameObject.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

RectTransform& LayoutGroup::rectTransform() const { return RectTransform::of(gameObject()); }

std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
    std::vector<RectTransform*> out;
    for (std::size_t i = 0; i < gameObject().childCount(); ++i) {
        GameObject* c = gameObject().child(i);
        if (!c->activeSelf() || c->destroying()) continue;
        auto* rt = dynamic_cast<RectTransform*>(c->transformOrNull());
        if (!rt) continue;
        if (auto* le = c->getComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout()) continue;
        out.push_back(rt);
    }
    return out;
}

float LayoutGroup::alignmentOnAxis(int axis) const {
    const int a = static_cast<int>(alignment_);
    // Anchors are numbered row by row: MiddleRight is 5, giving 1 across (5 % 3 = 2) and 0.5 down
    // (5 / 3 = 1).
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::startOffset(int axis, float required) const {
    const float withPadding = required + (axis == 0 ? padding_.horizontal() : padding_.vertical());
    const float available = axis == 0 ? rectTransform().rect().width : rectTransform().rect().height;
    // With 100 available, 40 required and 10 of padding each side, the surplus is 40; centring
    // starts at 10 + 20 = 30.
    const float surplus = available - withPadding;
    return (axis == 0 ? padding_.left : padding_.top) + surplus * alignmentOnAxis(axis);
}

void LayoutGroup::setChildAlongAxis(RectTransform& child, int axis, float pos) {
    child.setAnchors({0, 1}, {0, 1});
    Vec2 ap = child.anchoredPosition();
    // The anchored position locates the pivot, so the pivot's share of the size is added. Vertical
    // values are negated because y points up.
    const Vec2 sd = child.sizeDelta(), pv = child.pivot();
    if (axis == 0)
        ap.x = pos + sd.x * pv.x;
    else
        ap.y = -pos - sd.y * (1 - pv.y);
    child.setAnchoredPosition(ap);
}

void LayoutGroup::setChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    child.setAnchors({0, 1}, {0, 1});
    Vec2 sd = child.sizeDelta();
    if (axis == 0) sd.x = size; else sd.y = size;
    // The size must be stored first, as the positioning call reads it back.
    child.setSizeDelta(sd);
    setChildAlongAxis(child, axis, pos);
}

}  // namespace platform::ui
