#pragma once
#include "platform/Component.h"
#include "platform/ui/EventHandlers.h"

// The tap target over the in-level help's panels: a tap asks the help to advance.
class ClickOnMePlease : public platform::Component, public platform::ui::IPointerClickHandler {
public:
    void OnPointerClick(platform::ui::PointerEventData& e) override;
};
