#pragma once
#include <array>

#include "platform/ui/Rect.h"
#include "platform/ui/Transform.h"

namespace platform::ui {

// A transform laid out as a rectangle inside its parent's rectangle.
//  - anchorMin/anchorMax: fractions of the parent rect where the corners hang;
//  - pivot: fractions of its own size; the point the position, turn and scale refer to;
//  - anchoredPosition: the pivot's offset from the anchor reference point;
//  - sizeDelta: the size beyond the span of the anchors.
// The local position is derived: a change of the parent's rect moves the object
// along with its anchors. Under a parent without a rect the span is empty and
// the anchored position is the local position.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    // The object's rect transform; a plain transform is replaced by one with the
    // same local values.
    static RectTransform& of(GameObject& object);

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const { return anchored_; }
    Vec3 anchoredPosition3D() const { return {anchored_, localPosition_.z}; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(Vec2 v) { anchorMin_ = v; }
    void setAnchorMax(Vec2 v) { anchorMax_ = v; }
    void setAnchors(Vec2 mn, Vec2 mx) { anchorMin_ = mn; anchorMax_ = mx; }
    // Leaves the anchored position as it is: the rect moves around the new pivot.
    void setPivot(Vec2 v) { pivot_ = v; }
    void setAnchoredPosition(Vec2 v) { anchored_ = v; }
    void setAnchoredPosition3D(Vec3 v) { anchored_ = v.xy(); localPosition_.z = v.z; }
    void setSizeDelta(Vec2 v) { sizeDelta_ = v; }

    // Lower-left and upper-right corners relative to their anchors. Setting one
    // keeps the other corner where it is.
    Vec2 offsetMin() const { return anchored_ - Vec2::scale(sizeDelta_, pivot_); }
    Vec2 offsetMax() const { return anchored_ + Vec2::scale(sizeDelta_, Vec2{1, 1} - pivot_); }
    void setOffsetMin(Vec2 v);
    void setOffsetMax(Vec2 v);

    // The rect in local space (relative to the pivot).
    Rect rect() const;
    // The parent's rect in its local space (empty when the parent has no rect).
    Rect parentRect() const;
    // The point of the parent rect the anchored position is measured from.
    Vec2 anchorReferencePoint() const;

    Vec3 localPosition() const override;
    void setLocalPosition(Vec3 p) override;

    void setSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge, placed inset from it with the given size.
    void setInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Corners in order lower-left, upper-left, upper-right, lower-right.
    std::array<Vec3, 4> localCorners() const;
    std::array<Vec3, 4> worldCorners() const;
    // Whether a screen point falls on the rect (through the full world matrix).
    bool containsScreenPoint(Vec2 screen) const;
    // The screen point in this rect's local space.
    Vec2 screenPointToLocal(Vec2 screen) const;
    // Bounding box of the world corners.
    Rect worldRect() const;

private:
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchored_{};
    Vec2 sizeDelta_{100, 100};
};

}  // namespace platform::ui
