#pragma once
#include "platform/Callback.h"
#include "platform/Component.h"
#include "platform/ListenerList.h"
#include "platform/ui/EventHandlers.h"

// A click relay: runs its actions on a pointer click; press and release do nothing.
class Clicker : public platform::Component,
                public platform::ui::IPointerClickHandler,
                public platform::ui::IPointerDownHandler,
                public platform::ui::IPointerUpHandler {
public:
    platform::ListenerList<> MonAction;

    void OnPointerClick(platform::ui::PointerEventData&) override { MonAction.invoke(); }
    void OnPointerDown(platform::ui::PointerEventData&) override {}
    void OnPointerUp(platform::ui::PointerEventData&) override {}
};
