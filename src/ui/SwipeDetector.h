#pragma once
#include "platform/Callback.h"
#include "platform/Component.h"
#include "platform/ListenerList.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/Vector.h"

namespace Gesture {

// Turns a press and release over its zone into a left or right swipe: more
// than 100 world units sideways and at most 20 up or down.
class SwipeDetector : public platform::Component,
                      public platform::ui::IPointerEnterHandler,
                      public platform::ui::IPointerExitHandler,
                      public platform::ui::IPointerDownHandler,
                      public platform::ui::IPointerUpHandler {
public:
    bool IsOver = false;
    // Listener lists of the scene object, called after the registered ones.
    platform::ui::UiEvent<> onSwipeRightActions;
    platform::ui::UiEvent<> onSwipeLeftActions;

    void AddSwipeRightListener(const platform::Callback& l);
    void RemoveSwipeRightListener(const platform::Callback& l);
    void RemoveSwipeRightListeners() { onSwipeRight.clear(); }
    void AddSwipeLeftListener(const platform::Callback& l);
    void RemoveSwipeLeftListener(const platform::Callback& l);
    void RemoveSwipeLeftListeners() { onSwipeLeft.clear(); }

    void OnPointerEnter(platform::ui::PointerEventData& e) override;
    void OnPointerExit(platform::ui::PointerEventData& e) override;
    void OnPointerDown(platform::ui::PointerEventData& e) override;
    void OnPointerUp(platform::ui::PointerEventData& e) override;

    platform::ui::Vec3 StartPosition() const { return _startSwipePosition; }

private:
    static platform::ui::Vec3 pointerWorld();
    platform::ui::Vec3 _startSwipePosition{};
    platform::ui::Vec3 _endSwipePosition{};
    platform::ListenerList<> onSwipeRight;
    platform::ListenerList<> onSwipeLeft;
};

}  // namespace Gesture
