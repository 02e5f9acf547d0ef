#pragma once
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform::ui {

// A selectable that calls its click listeners when clicked while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<>& onClick() { return onClick_; }
    void OnPointerClick(PointerEventData& e) override;
    // Runs the click as a press would, when active and interactable.
    void press();

private:
    UiEvent<> onClick_;
};

}  // namespace platform::ui
