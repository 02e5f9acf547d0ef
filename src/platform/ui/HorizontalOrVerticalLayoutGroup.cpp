/*
 * Arranges children in one row or column. calcAlongAxis first combines the children's minimum,
 * preferred and flexible sizes into the group's own, and setChildrenAlongAxis later reads those
 * totals to share out the real size, so the calculation must come first for each axis. Both go
 * through childSizes, which keeps the two passes in agreement.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

namespace {
float axisOf(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
float axisOf(Vec3 v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

// A child whose size is not controlled counts with its present size as both minimum and preferred.
// Forced expansion still gives it a flexible share of at least 1, which widens its slot but not
// the child.
void HorizontalOrVerticalLayoutGroup::childSizes(const RectTransform& child, int axis, float& mn, float& pref,
                                                 float& flex) const {
    if (!controlSize_[axis]) {
        mn = pref = axisOf(child.sizeDelta(), axis);
        flex = 0;
    } else {
        mn = LayoutUtility::minSize(child, axis);
        pref = LayoutUtility::preferredSize(child, axis);
        flex = LayoutUtility::flexibleSize(child, axis);
    }
    if (forceExpand_[axis]) flex = std::max(flex, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::calcAlongAxis(int axis, bool isVertical) {
    const float pad = axis == 0 ? padding().horizontal() : padding().vertical();
    // True on the cross axis: axis 0 of a column or axis 1 of a row. There the largest child
    // decides; on the main axis the sizes add up.
    const bool alongOther = isVertical ^ (axis == 1);
    float totalMin = pad, totalPref = pad, totalFlex = 0;
    const auto children = layoutChildren();
    for (auto* child : children) {
        float mn, pref, flex;
        childSizes(*child, axis, mn, pref, flex);
        const float scale = useScale_[axis] ? axisOf(child->localScale(), axis) : 1.0f;
        mn *= scale;
        pref *= scale;
        flex *= scale;
        if (alongOther) {
            totalMin = std::max(mn + pad, totalMin);
            totalPref = std::max(pref + pad, totalPref);
            totalFlex = std::max(flex, totalFlex);
        } else {
            totalMin += mn + spacing_;
            totalPref += pref + spacing_;
            totalFlex += flex;
        }
    }
    // The loop adds a gap after each child, so the last is taken back; an empty group has none to
    // remove.
    if (!alongOther && !children.empty()) {
        totalMin -= spacing_;
        totalPref -= spacing_;
    }
    totalPref = std::max(totalMin, totalPref);
    setLayoutInput(axis, totalMin, totalPref, totalFlex);
}

void HorizontalOrVerticalLayoutGroup::setChildrenAlongAxis(int axis, bool isVertical) {
    const float size = axisOf(rectTransform().rect().size(), axis);
    const bool control = controlSize_[axis];
    const float alignment = alignmentOnAxis(axis);
    const bool alongOther = isVertical ^ (axis == 1);
    auto children = layoutChildren();
    if (reverse_) std::reverse(children.begin(), children.end());
    if (alongOther) {
        const float inner = size - (axis == 0 ? padding().horizontal() : padding().vertical());
        for (auto* child : children) {
            float mn, pref, flex;
            childSizes(*child, axis, mn, pref, flex);
            const float scale = useScale_[axis] ? axisOf(child->localScale(), axis) : 1.0f;
            // Without flexibility a child stops at its preferred size, otherwise it fills the
            // inner space, and it never goes below its minimum. With inner 200, minimum 50 and
            // preferred 120 it gets 120, or 200 if flexible.
            const float required = std::clamp(inner, mn, flex > 0 ? size : pref);
            const float start = startOffset(axis, required * scale);
            if (control)
                setChildAlongAxis(*child, axis, start, required);
            else
                setChildAlongAxis(*child, axis, start + (required - axisOf(child->sizeDelta(), axis)) * alignment);
        }
        return;
    }
    float pos = axis == 0 ? padding().left : padding().top;
    float flexMultiplier = 0;
    const float totalMin = minSize(axis), totalPref = preferredSize(axis), totalFlex = flexibleSize(axis);
    const float surplus = size - totalPref;
    // Space beyond the preferred total goes to flexible children by weight: 100 spare over weights
    // 1 and 3 adds 25 and 75. If none is flexible, the whole block is aligned instead.
    if (surplus > 0) {
        if (totalFlex == 0)
            pos = startOffset(axis, totalPref - (axis == 0 ? padding().horizontal() : padding().vertical()));
        else
            flexMultiplier = surplus / totalFlex;
    }
    float minMaxLerp = 0;
    // Below the preferred total, children shrink together towards their minimums: size 150 between
    // totals of 100 and 200 puts each halfway. Equal totals are skipped to avoid dividing by zero.
    if (totalMin != totalPref) minMaxLerp = std::clamp((size - totalMin) / (totalPref - totalMin), 0.0f, 1.0f);
    for (auto* child : children) {
        float mn, pref, flex;
        childSizes(*child, axis, mn, pref, flex);
        const float scale = useScale_[axis] ? axisOf(child->localScale(), axis) : 1.0f;
        float childSize = mn + (pref - mn) * minMaxLerp + flex * flexMultiplier;
        // An uncontrolled child keeps its size and is aligned inside its slot: 60 wide in a slot
        // of 100 at alignment 0.5 starts 20 in.
        if (control)
            setChildAlongAxis(*child, axis, pos, childSize);
        else
            setChildAlongAxis(*child, axis, pos + (childSize - axisOf(child->sizeDelta(), axis)) * alignment);
        // Advances by the scaled size, matching the scaled totals from calcAlongAxis.
        pos += childSize * scale + spacing_;
    }
}

}  // namespace platform::ui
