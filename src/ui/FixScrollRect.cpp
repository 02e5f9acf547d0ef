/*
 * Moves the content with the pointer while it is pressed and over the view, and on release turns
 * the remaining movement into a scroll velocity. Pointer down records a position and a time, and
 * Update refreshes both after each move, so a release measures only what happened since the last
 * Update. Leaving the view counts as a release at once, whereas pointer up is only noted and
 * settled by Update.
 */
#include "ui/FixScrollRect.h"

#include <algorithm>
#include <cmath>

#include "foundation/Logger.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Input.h"

namespace Gesture {

using platform::ui::Input;
using platform::ui::Vec2;

double FixScrollRect::now() const { return gameObject().engine().time().time; }

void FixScrollRect::OnPointerEnter(platform::ui::PointerEventData&) { IsOver = true; }

void FixScrollRect::OnPointerDown(platform::ui::PointerEventData&) {
    lastPosition = Input::mousePosition();
    IsDown = true;
    t1 = now();
}

void FixScrollRect::OnPointerUp(platform::ui::PointerEventData&) { mustCheckUp = true; }

void FixScrollRect::OnPointerExit(platform::ui::PointerEventData&) {
    checkRelease();
    IsDown = IsOver = mustCheckUp = false;
}

void FixScrollRect::Update() {
    if (mustCheckUp) {
        // Waits until no touch and no button remains. Until then the content does not move, and
        // the release is not measured.
        if (Input::touchCount() > 0 || Input::getMouseButton(0)) return;
        checkRelease();
        IsDown = mustCheckUp = false;
    }
    if (!IsDown || !IsOver || !(horizontal() || vertical())) return;
    auto* c = content();
    if (!c) return;
    const Vec2 p = Input::mousePosition();
    const float dx = horizontal() ? lastPosition.x - p.x : 0;
    const float dy = vertical() ? lastPosition.y - p.y : 0;
    Vec2 a = c->anchoredPosition();
    // One axis per frame follows the pointer, the one with the larger movement; a tie goes to the
    // vertical one.
    if (std::fabs(dx) > std::fabs(dy))
        a.x -= dx;
    else
        a.y -= dy;
    c->setAnchoredPosition(a);
    lastPosition = p;
    t1 = now();
}

void FixScrollRect::checkRelease() {
    if (!IsDown || !IsOver) return;
    const Vec2 p = Input::mousePosition();
    float dy = vertical() ? lastPosition.y - p.y : 0;
    // Less than 5 units on an axis counts as no movement, so a nearly still release gives no
    // fling.
    if (dy > -5 && dy < 5) dy = 0;
    float dx = horizontal() ? lastPosition.x - p.x : 0;
    if (dx > -5 && dx < 5) dx = 0;
    if (dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1) return;
    // Capped at one second, so a long hold divides the movement by 1 at most.
    const double dt = std::min(now() - t1, 1.0);
    // No game time since the last move (a stopped clock): no velocity to give.
    if (!(dt > 0)) {
        Logger::LogWarning("[FixScrollRect] lancer sans duree ignore");
        return;
    }
    // A view at or past an end is put just inside it before the velocity is set: 1.02 becomes
    // 0.999.
    if (vertical()) {
        const float v = verticalNormalizedPosition();
        if (v >= 1) setVerticalNormalizedPosition(0.999f);
        else if (v <= 0) setVerticalNormalizedPosition(0.001f);
    }
    if (horizontal()) {
        const float h = horizontalNormalizedPosition();
        if (h >= 1) setHorizontalNormalizedPosition(0.999f);
        else if (h <= 0) setHorizontalNormalizedPosition(0.001f);
    }
    const float fdt = static_cast<float>(dt);
    // A pointer going from x 100 to 130 in 0.02 s has dx = -30, hence a velocity of 1500 along x.
    setVelocity(std::fabs(dx) > std::fabs(dy) ? Vec2{-dx / fdt, 0} : Vec2{0, -dy / fdt});
}

}  // namespace Gesture
