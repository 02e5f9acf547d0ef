#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/ui/ComponentKind.h"
#include "platform/ui/Vector.h"

namespace platform::ui {

class RectTransform;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};

// Base of the groups that place and size their children. The frame's layout
// pass asks each group, per axis (0 horizontal, 1 vertical), first for its
// sizes bottom-up, then to place its children top-down. Children anchor to the
// parent's upper-left corner, as they are placed from there.
class LayoutGroup : public Component {
public:
    LayoutGroup() { addKinds(ComponentKind::LayoutGroup); }
    RectOffset padding() const { return padding_; }
    void setPadding(RectOffset p) { padding_ = p; }
    TextAnchor childAlignment() const { return alignment_; }
    void setChildAlignment(TextAnchor a) { alignment_ = a; }

    virtual void calculateLayoutInput(int axis) = 0;
    virtual void setLayout(int axis) = 0;

    float minSize(int axis) const { return min_[axis]; }
    float preferredSize(int axis) const { return preferred_[axis]; }
    float flexibleSize(int axis) const { return flexible_[axis]; }

protected:
    RectTransform& rectTransform() const;
    // Active children with a rect transform that do not ignore layout.
    std::vector<RectTransform*> layoutChildren() const;
    void setLayoutInput(int axis, float mn, float pref, float flex) {
        min_[axis] = mn;
        preferred_[axis] = pref;
        flexible_[axis] = flex;
    }
    float alignmentOnAxis(int axis) const;
    // Offset from the start edge that puts content of this size where the alignment says.
    float startOffset(int axis, float requiredSpaceWithoutPadding) const;
    static void setChildAlongAxis(RectTransform& child, int axis, float pos);
    static void setChildAlongAxis(RectTransform& child, int axis, float pos, float size);

private:
    RectOffset padding_;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    float min_[2] = {0, 0}, preferred_[2] = {0, 0}, flexible_[2] = {0, 0};
};

}  // namespace platform::ui
