#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Vector.h"
#include "ui/ClickListeners.h"

// A button drawn by its own object (an image, a tile): it grows a little under
// the pointer, shrinks when pressed and moves the object's drop shadow with
// its edge. No skin, label, blinking or sound. Derived tiles (the shop's offers)
// keep its pointer handlers.
class ButtonSimple : public platform::Component,
                     public ClickListenerHost,
                     public platform::ui::IPointerEnterHandler,
                     public platform::ui::IPointerExitHandler,
                     public platform::ui::IPointerClickHandler,
                     public platform::ui::IPointerDownHandler,
                     public platform::ui::IPointerUpHandler {
public:
    int ID = 0;
    // While false the pointer handlers do nothing.
    bool clickable = true;


    bool IsOver() const { return isOver; }

    void OnPointerEnter(platform::ui::PointerEventData& e) final;
    void OnPointerExit(platform::ui::PointerEventData& e) final;
    void OnPointerClick(platform::ui::PointerEventData& e) final;
    void OnPointerDown(platform::ui::PointerEventData& e) final;
    void OnPointerUp(platform::ui::PointerEventData& e) final;

protected:
    void Awake() override;
    platform::ui::Vec3 InitialScale{1, 1, 1};

private:
    void hovered();
    void resting();
    platform::ui::Vec2 baseShadowDist{};
    bool isOver = false;
    platform::Ref<platform::ui::Shadow> shadow;
};
