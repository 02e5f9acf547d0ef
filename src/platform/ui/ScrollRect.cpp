/*
 * Moves a content rect within a viewport by drag, wheel and inertia, and brings it back when it
 * leaves its limits. The pointer handlers move the content at once; LateUpdate then applies the
 * spring or inertia, measures the speed of a drag and reports changes. View and content bounds are
 * both kept in the viewport's space, and updateBounds must refresh them before calculateOffset is
 * asked for a correction. A drag along an axis that does not scroll here can be handed to an
 * enclosing ScrollRect until it ends.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace platform::ui {

namespace {
float& at(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float at(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How much of an overshoot remains visible: it grows ever more slowly and stays below the view's
// size. An overshoot of 100 in a view of 200 shows as about 43.
float rubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards target (the usual game-engine smooth damp).
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime, x = omega * dt;
    // A cheap approximation of exp(-x), the decay of the spring over this step.
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step reached or passed the target; the value then lands on it with no speed
    // left, so it does not swing.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}
}  // namespace

RectTransform& ScrollRect::viewport() const {
    if (auto* v = viewport_.get()) return *v;
    return RectTransform::of(gameObject());
}

void ScrollRect::updateBounds() {
    RectTransform& view = viewport();
    const Rect vr = view.rect();
    viewBounds_ = {vr.min(), vr.max()};
    RectTransform* c = content_.get();
    if (!c) {
        contentBounds_ = {};
        return;
    }
    // The content's corners in the viewport's space.
    const Matrix4 toView = view.worldToLocalMatrix() * c->localToWorldMatrix();
    // The extremes start inverted, so the first corner replaces both. All four corners are needed
    // because the content may be turned relative to the view.
    Vec2 mn{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()}, mx = -mn;
    for (const Vec3& p : c->localCorners()) {
        const Vec2 q = toView.transformPoint(p).xy();
        mn = {std::min(mn.x, q.x), std::min(mn.y, q.y)};
        mx = {std::max(mx.x, q.x), std::max(mx.y, q.y)};
    }
    // Content smaller than the view sits by its pivot, as if as large as the view.
    Vec2 size = mx - mn, centre = (mn + mx) / 2;
    const Vec2 excess = viewBounds_.size() - size, pivot = c->pivot();
    for (int a = 0; a < 2; ++a)
        if (at(excess, a) > 0) {
            // Shifts the centre so that the box grows away from the pivot. Content 100 wide in a
            // view of 200 with pivot 0 moves its centre by 50, which leaves its left edge in place
            // once the width is 200.
            at(centre, a) -= at(excess, a) * (at(pivot, a) - 0.5f);
            at(size, a) = at(viewBounds_.size(), a);
        }
    contentBounds_ = {centre - size / 2, centre + size / 2};
}

// The correction that makes the content cover the view again after a move by delta; zero while it
// still does. It reads the stored bounds, so delta counts from the position they were taken at.
Vec2 ScrollRect::calculateOffset(Vec2 delta) const {
    Vec2 offset{};
    if (movement_ == MovementType::Unrestricted) return offset;
    Vec2 mn = contentBounds_.min, mx = contentBounds_.max;
    if (horizontal_) {
        mn.x += delta.x;
        mx.x += delta.x;
        const float maxOffset = viewBounds_.max.x - mx.x, minOffset = viewBounds_.min.x - mn.x;
        // A view from 0 to 100 and content moved to 20 to 220 leave a gap of 20 on the left, so
        // the offset is -20. The small tolerance ignores rounding errors.
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical_) {
        mn.y += delta.y;
        mx.y += delta.y;
        const float maxOffset = viewBounds_.max.y - mx.y, minOffset = viewBounds_.min.y - mn.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::setContentAnchoredPosition(Vec2 p) {
    RectTransform* c = content_.get();
    if (!c) return;
    const Vec2 cur = c->anchoredPosition();
    // An axis that does not scroll keeps its value, whatever the caller worked out for it.
    if (!horizontal_) p.x = cur.x;
    if (!vertical_) p.y = cur.y;
    if (p != cur) {
        c->setAnchoredPosition(p);
        // Keeps the stored bounds in step with the move, as LateUpdate compares them right after.
        updateBounds();
    }
}

ScrollRect* ScrollRect::forwardTarget(const PointerEventData& e) {
    if (!forward_) return nullptr;
    const Vec2 d = e.position - e.pressPosition;
    const bool mostlyHorizontal = std::fabs(d.x) > std::fabs(d.y);
    // The drag stays here when its main direction scrolls; equal parts count as vertical. A move
    // of (30, 5) on a vertical-only list goes to the parent.
    if ((mostlyHorizontal && horizontal_) || (!mostlyHorizontal && vertical_)) return nullptr;
    GameObject* p = gameObject().parent();
    return p ? p->getComponentInParent<ScrollRect>() : nullptr;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerEventData::Button::Left) return;
    // A press stops a glide at once, before any drag begins.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerEventData::Button::Left || !isActiveAndEnabled()) return;
    if (ScrollRect* parent = forwardTarget(e)) {
        forwardingTo_ = parent;
        // Clears the parent's speed before its drag starts. The parent may in turn forward the
        // drag further up.
        parent->OnInitializePotentialDrag(e);
        parent->OnBeginDrag(e);
        return;
    }
    updateBounds();
    // Measured from the press, not from where the drag was recognised, so the content stays under
    // the pointer.
    pointerStart_ = viewport().screenPointToLocal(e.pressPosition);
    contentStart_ = content_ ? content_->anchoredPosition() : Vec2{};
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (ScrollRect* p = forwardingTo_.get()) return p->OnDrag(e);
    if (!dragging_ || e.button != PointerEventData::Button::Left || !isActiveAndEnabled() || !content_) return;
    const Vec2 cursor = viewport().screenPointToLocal(e.position);
    updateBounds();
    // Worked out from the start of the drag instead of step by step, so errors do not add up and
    // the content meets the pointer again after an overshoot.
    Vec2 pos = contentStart_ + (cursor - pointerStart_);
    const Vec2 offset = calculateOffset(pos - content_->anchoredPosition());
    pos += offset;
    // The offset has just put the content back at its limit; the elastic mode lets a damped part
    // of the overshoot show again. The clamped mode stays at the limit.
    if (movement_ == MovementType::Elastic) {
        if (offset.x != 0) pos.x -= rubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0) pos.y -= rubberDelta(offset.y, viewBounds_.size().y);
    }
    setContentAnchoredPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (ScrollRect* p = forwardingTo_.get()) {
        // Cleared before the call, so the next drag chooses its target afresh.
        forwardingTo_ = nullptr;
        return p->OnEndDrag(e);
    }
    forwardingTo_ = nullptr;
    if (e.button != PointerEventData::Button::Left) return;
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content_) return;
    updateBounds();
    // The wheel's notches: up and right positive. Turned down or right, the
    // content moves up or left and what follows comes into view.
    const Vec2 w = e.scrollDelta;
    Vec2 delta{-w.x, -w.y};
    // With one scrolling axis the stronger wheel direction drives it: on a vertical list, a turn
    // to the right acts like a turn down.
    if (vertical_ && !horizontal_) {
        if (std::fabs(w.x) > std::fabs(w.y)) delta.y = w.x;
        delta.x = 0;
    }
    if (horizontal_ && !vertical_) {
        if (std::fabs(w.y) > std::fabs(w.x)) delta.x = w.y;
        delta.y = 0;
    }
    Vec2 pos = content_->anchoredPosition() + delta * (sensitivity_ * kWheelStep);
    // Only the clamped mode stops here; an elastic one may pass its limit and is drawn back in
    // LateUpdate.
    if (movement_ == MovementType::Clamped) pos += calculateOffset(pos - content_->anchoredPosition());
    setContentAnchoredPosition(pos);
    scrolling_ = true;
}

void ScrollRect::OnDisable() {
    // A drag cut short by disabling does not go on after enabling, and no old speed moves the
    // content.
    dragging_ = scrolling_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.get();
    if (!c) return;
    updateBounds();
    const float dt = static_cast<float>(gameObject().engine().time().unscaledDeltaTime);
    // With no move added, this is how far the content is out of bounds now.
    const Vec2 offset = calculateOffset({});
    if (dt > 0 && !dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
        Vec2 pos = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            // Each axis is handled alone: outside its limits the spring moves it, otherwise
            // inertia does.
            if (movement_ == MovementType::Elastic && at(offset, a) != 0) {
                float speed = at(velocity_, a);
                // While the wheel turns the spring is three times slower, so it does not fight the
                // notches.
                const float smooth = scrolling_ ? elasticity_ * 3 : elasticity_;
                at(pos, a) = smoothDamp(at(c->anchoredPosition(), a), at(c->anchoredPosition(), a) + at(offset, a),
                                        speed, smooth, dt);
                if (std::fabs(speed) < 1) speed = 0;
                at(velocity_, a) = speed;
            } else if (inertia_) {
                // Raising the rate to dt makes the slowdown independent of the frame rate. At a
                // rate of 0.25, a speed of 400 falls to 200 in half a second. Below 1 unit per
                // second it stops.
                at(velocity_, a) *= std::pow(deceleration_, dt);
                if (std::fabs(at(velocity_, a)) < 1) at(velocity_, a) = 0;
                at(pos, a) += at(velocity_, a) * dt;
            } else {
                at(velocity_, a) = 0;
            }
        }
        if (movement_ == MovementType::Clamped) pos += calculateOffset(pos - c->anchoredPosition());
        setContentAnchoredPosition(pos);
    }
    if (dragging_ && inertia_ && dt > 0 && hasPrev_) {
        const Vec2 v = (c->anchoredPosition() - prevPosition_) / dt;
        // Blends in the speed of the drag, which carries on as inertia after release. A frame of
        // 0.02 s weighs 0.2, and the cap holds the weight at 1 for frames over 0.1 s.
        velocity_ = Vec2::lerp(velocity_, v, std::min(1.0f, dt * 10));
    }
    if (!hasPrev_ || !(viewBounds_ == prevView_) || !(contentBounds_ == prevContent_) ||
        c->anchoredPosition() != prevPosition_) {
        // The first pass only records the state. Later changes are reported here once per frame,
        // whether input or code moved the content.
        if (hasPrev_) onValueChanged_.invoke(normalizedPosition());
        prevView_ = viewBounds_;
        prevContent_ = contentBounds_;
        prevPosition_ = c->anchoredPosition();
        hasPrev_ = true;
    }
    scrolling_ = false;
}

float ScrollRect::horizontalNormalizedPosition() {
    updateBounds();
    const float cs = contentBounds_.size().x, vs = viewBounds_.size().x;
    // Nothing is hidden, so there is nothing to divide by; the answer is one end or the other.
    if (cs <= vs || std::fabs(cs - vs) < 1e-4f) return viewBounds_.min.x > contentBounds_.min.x ? 1.0f : 0.0f;
    // 0 is the left end and 1 the right. Content 500 wide starting 150 left of a 200-wide view
    // gives 150 / 300 = 0.5.
    return (viewBounds_.min.x - contentBounds_.min.x) / (cs - vs);
}

// 0 shows the bottom of the content and 1 the top.
float ScrollRect::verticalNormalizedPosition() {
    updateBounds();
    const float cs = contentBounds_.size().y, vs = viewBounds_.size().y;
    if (cs <= vs || std::fabs(cs - vs) < 1e-4f) return viewBounds_.min.y > contentBounds_.min.y ? 1.0f : 0.0f;
    return (viewBounds_.min.y - contentBounds_.min.y) / (cs - vs);
}

void ScrollRect::setNormalizedPosition(float value, int axis) {
    RectTransform* c = content_.get();
    if (!c) return;
    updateBounds();
    const float hidden = at(contentBounds_.size(), axis) - at(viewBounds_.size(), axis);
    // Where the content's lower edge must lie: with 300 hidden and a value of 0.5, 150 before the
    // view's edge. The value is not limited to 0 to 1.
    const float minPos = at(viewBounds_.min, axis) - value * hidden;
    Vec3 lp = c->localPosition();
    const float current = axis == 0 ? lp.x : lp.y;
    const float target = current + minPos - at(contentBounds_.min, axis);
    // Moves too small to see are skipped, and then the speed is kept as well.
    if (std::fabs(current - target) > 0.01f) {
        (axis == 0 ? lp.x : lp.y) = target;
        c->setLocalPosition(lp);
        at(velocity_, axis) = 0;
        updateBounds();
    }
}

}  // namespace platform::ui
