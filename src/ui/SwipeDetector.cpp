#include "ui/SwipeDetector.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Camera.h"
#include "platform/ui/Input.h"

namespace Gesture {

using platform::ui::Vec3;

void SwipeDetector::AddSwipeRightListener(const platform::Callback& l) {
    if (l) onSwipeRight.push_back(l);
}
void SwipeDetector::RemoveSwipeRightListener(const platform::Callback& l) {
    auto it = std::find(onSwipeRight.rbegin(), onSwipeRight.rend(), l);
    if (it != onSwipeRight.rend()) onSwipeRight.erase(std::next(it).base());
}
void SwipeDetector::AddSwipeLeftListener(const platform::Callback& l) {
    if (l) onSwipeLeft.push_back(l);
}
void SwipeDetector::RemoveSwipeLeftListener(const platform::Callback& l) {
    auto it = std::find(onSwipeLeft.rbegin(), onSwipeLeft.rend(), l);
    if (it != onSwipeLeft.rend()) onSwipeLeft.erase(std::next(it).base());
}

Vec3 SwipeDetector::pointerWorld() {
    const platform::ui::Vec2 p = platform::ui::Input::mousePosition();
    if (auto* cam = platform::ui::Camera::main()) return cam->screenToWorldPoint({p, 0});
    return {p, 0};
}

void SwipeDetector::raise(std::vector<platform::Callback>& list) {
    std::erase_if(list, [](const platform::Callback& c) { return !c.alive(); });
    const auto copy = list;
    for (const auto& c : copy) c();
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
    if (!(s == zero) && !(e == zero) && std::fabs(e.x - s.x) > 100 && std::fabs(e.y - s.y) <= 20) {
        if (s.x < e.x) {
            raise(onSwipeRight);
            onSwipeRightActions.invoke();
        } else {
            raise(onSwipeLeft);
            onSwipeLeftActions.invoke();
        }
    }
    _startSwipePosition = _endSwipePosition = {};
}

}  // namespace Gesture
