/*
 * Passes pointer clicks on the object to the registered callbacks. The `clickable` flag is read at
 * the moment of the click, so listeners can be added or removed while it is off and stay
 * registered until it is on again. Press and release are accepted without effect.
 */
#pragma once
#include "platform/Callback.h"
#include "platform/Component.h"
#include "platform/ListenerList.h"
#include "platform/ui/EventHandlers.h"

// A bare click target with one list of listeners without argument.
class Clickable : public platform::Component,
                  public platform::ui::IPointerClickHandler,
                  public platform::ui::IPointerUpHandler,
                  public platform::ui::IPointerDownHandler {
public:
    bool clickable = true;

    void AddClickListener(const platform::Callback& cb) { callbacks_.add(cb); }
    void RemoveClickListener(const platform::Callback& cb) { callbacks_.remove(cb); }
    void RemoveClickListeners() { callbacks_.clear(); }

    void OnPointerClick(platform::ui::PointerEventData&) override {
        if (clickable) callbacks_.invoke();
    }
    void OnPointerUp(platform::ui::PointerEventData&) override {}
    void OnPointerDown(platform::ui::PointerEventData&) override {}

private:
    platform::ListenerList<> callbacks_;
};
