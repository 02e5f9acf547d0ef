#pragma once
#include "platform/ui/LayoutGroup.h"

namespace platform::ui {

// Lays children in a row (horizontal) or a column (vertical), with spacing,
// optionally sizing them (control) and growing them into the spare room
// (force expand), then placing the run by the child alignment.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void setSpacing(float s) { spacing_ = s; }
    bool childControlWidth() const { return controlSize_[0]; }
    void setChildControlWidth(bool v) { controlSize_[0] = v; }
    bool childControlHeight() const { return controlSize_[1]; }
    void setChildControlHeight(bool v) { controlSize_[1] = v; }
    bool childForceExpandWidth() const { return forceExpand_[0]; }
    void setChildForceExpandWidth(bool v) { forceExpand_[0] = v; }
    bool childForceExpandHeight() const { return forceExpand_[1]; }
    void setChildForceExpandHeight(bool v) { forceExpand_[1] = v; }
    bool childScaleWidth() const { return useScale_[0]; }
    void setChildScaleWidth(bool v) { useScale_[0] = v; }
    bool childScaleHeight() const { return useScale_[1]; }
    void setChildScaleHeight(bool v) { useScale_[1] = v; }
    bool reverseArrangement() const { return reverse_; }
    void setReverseArrangement(bool v) { reverse_ = v; }

    void calculateLayoutInput(int axis) override { calcAlongAxis(axis, vertical()); }
    void setLayout(int axis) override { setChildrenAlongAxis(axis, vertical()); }

protected:
    virtual bool vertical() const = 0;

private:
    void calcAlongAxis(int axis, bool isVertical);
    void setChildrenAlongAxis(int axis, bool isVertical);
    void childSizes(const RectTransform& child, int axis, float& mn, float& pref, float& flex) const;

    float spacing_ = 0;
    bool controlSize_[2] = {true, true};
    bool forceExpand_[2] = {true, true};
    bool useScale_[2] = {false, false};
    bool reverse_ = false;
};

}  // namespace platform::ui
