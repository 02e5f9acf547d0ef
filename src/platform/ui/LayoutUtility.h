#pragma once

namespace platform::ui {

class RectTransform;

// The sizes layout reads from an object, per axis (0 horizontal, 1 vertical):
// its layout element's values where set, else its layout group's, else its
// graphic's preferred size.
struct LayoutUtility {
    static float minSize(const RectTransform& rt, int axis);
    static float preferredSize(const RectTransform& rt, int axis);
    static float flexibleSize(const RectTransform& rt, int axis);
};

}  // namespace platform::ui
