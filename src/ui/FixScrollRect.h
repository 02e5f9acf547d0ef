#pragma once
#include "platform/ui/EventHandlers.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Vector.h"

namespace Gesture {

// A scroll view that drags its content itself, from the pointer's position
// each frame, and flings it on release with the last movement. List items that
// catch the pointer forward their press and release to it.
class FixScrollRect : public platform::ui::ScrollRect,
                      public platform::ui::IPointerDownHandler,
                      public platform::ui::IPointerUpHandler,
                      public platform::ui::IPointerEnterHandler,
                      public platform::ui::IPointerExitHandler {
public:
    void OnBeginDrag(platform::ui::PointerEventData&) override {}
    void OnEndDrag(platform::ui::PointerEventData&) override {}
    void OnDrag(platform::ui::PointerEventData&) override {}

    void OnPointerDown(platform::ui::PointerEventData& e) override;
    void OnPointerUp(platform::ui::PointerEventData& e) override;
    void OnPointerEnter(platform::ui::PointerEventData& e) override;
    void OnPointerExit(platform::ui::PointerEventData& e) override;

    bool IsDown = false;
    bool IsOver = false;
    bool mustCheckUp = false;

protected:
    void Update() override;

private:
    void checkRelease();
    double now() const;
    platform::ui::Vec2 lastPosition{};
    double t1 = 0;
};

}  // namespace Gesture
