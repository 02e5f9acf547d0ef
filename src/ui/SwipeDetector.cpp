/*
 * Remembers where a press began and, on release, compares the two points to tell a swipe from
 * other gestures. Leaving the zone forgets both points, so a swipe has to stay inside from press
 * to release. Points are in the main camera's world units, or in screen pixels when there is no
 * main camera.
 */
#include "ui/SwipeDetector.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Camera.h"
#include "platform/ui/Input.h"

namespace Gesture {

using platform::ui::Vec3;

void SwipeDetector::AddSwipeRightListener(const platform::Callback& l) { onSwipeRight.add(l); }
void SwipeDetector::RemoveSwipeRightListener(const platform::Callback& l) { onSwipeRight.remove(l); }
void SwipeDetector::AddSwipeLeftListener(const platform::Callback& l) { onSwipeLeft.add(l); }
void SwipeDetector::RemoveSwipeLeftListener(const platform::Callback& l) { onSwipeLeft.remove(l); }

Vec3 SwipeDetector::pointerWorld() {
    const platform::ui::Vec2 p = platform::ui::Input::mousePosition();
    if (auto* cam = platform::ui::Camera::main()) return cam->screenToWorldPoint({p, 0});
    return {p, 0};
}

void SwipeDetector::OnPointerEnter(platform::ui::PointerEventData&) { IsOver = true; }

void SwipeDetector::OnPointerExit(platform::ui::PointerEventData&) {
    IsOver = false;
    _startSwipePosition = _endSwipePosition = {};
}

void SwipeDetector::OnPointerDown(platform::ui::PointerEventData&) {
    if (IsOver) _startSwipePosition = pointerWorld();
}

void SwipeDetector::OnPointerUp(platform::ui::PointerEventData&) {
    if (!IsOver) return;
    _endSwipePosition = pointerWorld();
    const Vec3 s = _startSwipePosition, e = _endSwipePosition;
    const Vec3 zero{};
    // The zero vector means no recorded point, so a press that began outside the zone is ignored.
    // From x 100, a release at 250 with y moved by 15 is a right swipe; a release at 200 is
    // exactly 100 away and is not.
    if (!(s == zero) && !(e == zero) && std::fabs(e.x - s.x) > 100 && std::fabs(e.y - s.y) <= 20) {
        if (s.x < e.x) {
            onSwipeRight.invoke();
            onSwipeRightActions.invoke();
        } else {
            onSwipeLeft.invoke();
            onSwipeLeftActions.invoke();
        }
    }
    _startSwipePosition = _endSwipePosition = {};
}

}  // namespace Gesture
