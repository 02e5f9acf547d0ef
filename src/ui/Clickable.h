#pragma once
#include <algorithm>
#include <vector>

#include "platform/Callback.h"
#include "platform/Component.h"
#include "platform/ui/EventHandlers.h"

// A bare click target with one list of listeners without argument.
class Clickable : public platform::Component,
                  public platform::ui::IPointerClickHandler,
                  public platform::ui::IPointerUpHandler,
                  public platform::ui::IPointerDownHandler {
public:
    bool clickable = true;

    void AddClickListener(const platform::Callback& cb) {
        if (cb && std::find(callbacks_.begin(), callbacks_.end(), cb) == callbacks_.end()) callbacks_.push_back(cb);
    }
    void RemoveClickListener(const platform::Callback& cb) { std::erase(callbacks_, cb); }
    void RemoveClickListeners() { callbacks_.clear(); }

    void OnPointerClick(platform::ui::PointerEventData&) override {
        if (!clickable) return;
        std::erase_if(callbacks_, [](const platform::Callback& c) { return !c.alive(); });
        const auto copy = callbacks_;
        for (const auto& c : copy) c();
    }
    void OnPointerUp(platform::ui::PointerEventData&) override {}
    void OnPointerDown(platform::ui::PointerEventData&) override {}

private:
    std::vector<platform::Callback> callbacks_;
};
