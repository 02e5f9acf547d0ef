#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvent.h"

namespace platform::ui {

// A scroll view: the content rect moves inside the viewport under a drag, then
// coasts on its velocity (inertia, decelerating) and springs back inside the
// bounds (elastic) or stops at them (clamped). Normalized positions run 0..1:
// 0 at the left or the bottom, 1 at the right or the top. The drag handlers are
// virtual so a derived view can filter or forward them; with forwarding on, a
// drag mostly along an axis this view does not scroll goes to the scroll view
// above it instead. The wheel scrolls it too; a view that scrolls only
// sideways takes the wheel's turn down as a move towards its end.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content() const { return content_.get(); }
    void setContent(RectTransform* c) { content_ = c; }
    // The visible area; the view's own rect when not set.
    RectTransform& viewport() const;
    void setViewport(RectTransform* v) { viewport_ = v; }
    bool horizontal() const { return horizontal_; }
    void setHorizontal(bool v) { horizontal_ = v; }
    bool vertical() const { return vertical_; }
    void setVertical(bool v) { vertical_ = v; }
    MovementType movementType() const { return movement_; }
    void setMovementType(MovementType m) { movement_ = m; }
    float elasticity() const { return elasticity_; }
    void setElasticity(float e) { elasticity_ = e; }
    bool inertia() const { return inertia_; }
    void setInertia(bool v) { inertia_ = v; }
    float decelerationRate() const { return deceleration_; }
    void setDecelerationRate(float r) { deceleration_ = r; }
    // One notch of the mouse wheel moves the content this many of the view's
    // units, times the sensitivity: a wheel gives whole notches, not pixels.
    static constexpr float kWheelStep = 50;
    float scrollSensitivity() const { return sensitivity_; }
    void setScrollSensitivity(float s) { sensitivity_ = s; }
    bool forwardDragsToParent() const { return forward_; }
    void setForwardDragsToParent(bool v) { forward_ = v; }

    Vec2 velocity() const { return velocity_; }
    void setVelocity(Vec2 v) { velocity_ = v; }
    void stopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    float horizontalNormalizedPosition();
    float verticalNormalizedPosition();
    Vec2 normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void setHorizontalNormalizedPosition(float v) { setNormalizedPosition(v, 0); }
    void setVerticalNormalizedPosition(float v) { setNormalizedPosition(v, 1); }
    void setNormalizedPosition(Vec2 v) {
        setNormalizedPosition(v.x, 0);
        setNormalizedPosition(v.y, 1);
    }

    // Told when the content moves, with the normalized position.
    UiEvent<Vec2>& onValueChanged() { return onValueChanged_; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
        Vec2 center() const { return (min + max) / 2; }
        bool operator==(const Bounds&) const = default;
    };
    void updateBounds();
    Vec2 calculateOffset(Vec2 delta) const;
    void setContentAnchoredPosition(Vec2 p);
    void setNormalizedPosition(float value, int axis);
    ScrollRect* forwardTarget(const PointerEventData& e);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true, vertical_ = true;
    MovementType movement_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float deceleration_ = 0.135f;
    float sensitivity_ = 1;
    bool forward_ = false;

    Vec2 velocity_{};
    bool dragging_ = false;
    bool scrolling_ = false;
    Ref<ScrollRect> forwardingTo_;
    Vec2 pointerStart_{}, contentStart_{};
    Bounds viewBounds_{}, contentBounds_{}, prevView_{}, prevContent_{};
    Vec2 prevPosition_{};
    bool hasPrev_ = false;
    UiEvent<Vec2> onValueChanged_;
};

}  // namespace platform::ui
