/*
 * Keeps one 0..1 value in step between a handle and a scroll view. Presses, drags and setValue go
 * through apply with drive on, which pushes the value into the bound view; LateUpdate reads the
 * view back and calls apply with drive off. Either way placeHandle turns value and size into
 * anchors. A press must come before a drag, since it sets the grip that valueAt subtracts.
 */
#include "platform/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/ui/ScrollRect.h"

namespace platform::ui {

namespace {
float along(Vec2 v, Scrollbar::Axis a) { return a == Scrollbar::Axis::Horizontal ? v.x : v.y; }
}  // namespace

void Scrollbar::setHandleRect(RectTransform* h) {
    handle_ = h;
    placeHandle();
}

void Scrollbar::setScrollRect(ScrollRect* s) { scroll_ = s; }

void Scrollbar::setSize(float s) {
    size_ = std::clamp(s, 0.0f, 1.0f);
    placeHandle();
}

void Scrollbar::setValue(float v) { apply(v, true); }

void Scrollbar::apply(float v, bool drive) {
    // Clamping would let NaN through into the anchors and the view, so a non-finite value leaves
    // everything as it was.
    if (!std::isfinite(v)) return;
    v = std::clamp(v, 0.0f, 1.0f);
    const bool changed = std::fabs(v - value_) > 1e-5f;
    value_ = v;
    placeHandle();
    if (drive)
        if (ScrollRect* s = scroll_.get()) {
            // Leftover inertia would carry the view away from the position set here.
            s->stopMovement();
            if (axis_ == Axis::Horizontal)
                s->setHorizontalNormalizedPosition(v);
            else
                s->setVerticalNormalizedPosition(v);
        }
    // Steps of 1e-5 or less are stored but not announced, which keeps rounding in the view's
    // position from firing events each frame.
    if (changed) onValueChanged_.invoke(value_);
}

void Scrollbar::placeHandle() {
    RectTransform* h = handle_.get();
    if (!h) return;
    const float share = std::max(size_, minSize);
    // The handle travels only over the track it does not cover: with share 0.25, value 0.5 spans
    // 0.375 to 0.625 and value 1 ends exactly at 1.
    const float from = value_ * (1 - share);
    Vec2 mn = h->anchorMin(), mx = h->anchorMax();
    if (axis_ == Axis::Horizontal) {
        mn.x = from;
        mx.x = from + share;
    } else {
        mn.y = from;
        mx.y = from + share;
    }
    h->setAnchors(mn, mx);
    // Zero size and offset along the axis leave the anchors alone to decide the handle's extent;
    // the other axis keeps its own.
    h->setSizeDelta({axis_ == Axis::Horizontal ? 0 : h->sizeDelta().x, axis_ == Axis::Vertical ? 0 : h->sizeDelta().y});
    h->setAnchoredPosition({axis_ == Axis::Horizontal ? 0 : h->anchoredPosition().x,
                            axis_ == Axis::Vertical ? 0 : h->anchoredPosition().y});
}

float Scrollbar::valueAt(Vec2 screen) {
    const RectTransform& track = RectTransform::of(gameObject());
    const Rect r = track.rect();
    const float length = along(r.size(), axis_);
    const float share = std::max(size_, minSize);
    const float free = length * (1 - share);
    // A handle filling the track has nowhere to go, and dividing by free would fail.
    if (free <= 0) return value_;
    const float p = along(track.screenPointToLocal(screen), axis_) - along(r.min(), axis_) - grab_;
    // On a track of 200 with share 0.25, a point 100 from the start gives (100 - 25) / 150 = 0.5.
    // The result may leave 0..1; apply clamps it.
    return (p - length * share / 2) / free;
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    grab_ = 0;
    // Caught on the handle: it keeps its place under the pointer; elsewhere on
    // the track, the handle jumps there.
    if (handle_) {
        const RectTransform& track = RectTransform::of(gameObject());
        const float length = along(track.rect().size(), axis_);
        const float share = std::max(size_, minSize);
        const float centre = along(track.rect().min(), axis_) + length * (value_ * (1 - share) + share / 2);
        const float p = along(track.screenPointToLocal(e.position), axis_);
        if (std::fabs(p - centre) <= length * share / 2) grab_ = p - centre;
    }
    apply(valueAt(e.position), true);
}

void Scrollbar::OnDrag(PointerEventData& e) { apply(valueAt(e.position), true); }

void Scrollbar::LateUpdate() {
    ScrollRect* s = scroll_.get();
    if (!s || !s->content()) return;
    const float view = along(s->viewport().rect().size(), axis_);
    const float content = along(s->content()->rect().size(), axis_);
    // Set before apply, because placeHandle reads it. Empty content counts as fully visible.
    size_ = content > 0 ? std::clamp(view / content, 0.0f, 1.0f) : 1.0f;
    const float v = axis_ == Axis::Horizontal ? s->horizontalNormalizedPosition() : s->verticalNormalizedPosition();
    apply(v, false);
}

}  // namespace platform::ui
