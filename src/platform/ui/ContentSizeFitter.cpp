/*
 * Sets one axis of the object's rect to the minimum or preferred size its content reports.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/GameObject.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

// axis is 0 for horizontal or 1 for vertical; it indexes fit_ unchecked, so no other value may be
// passed.
void ContentSizeFitter::apply(int axis) {
    if (!isActiveAndEnabled() || fit_[axis] == FitMode::Unconstrained) return;
    auto& rt = RectTransform::of(gameObject());
    const float size = fit_[axis] == FitMode::MinSize ? LayoutUtility::minSize(rt, axis)
                                                      : LayoutUtility::preferredSize(rt, axis);
    rt.setSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace platform::ui
