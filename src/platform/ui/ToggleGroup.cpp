/*
 * Holds the enabled toggles of a group and turns the others off when one goes on. Toggles register
 * and unregister themselves; dead references are dropped at those moments and skipped in between.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace platform::ui {

void ToggleGroup::registerToggle(Toggle& t) {
    std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
    if (std::none_of(toggles_.begin(), toggles_.end(), [&](auto& r) { return r.get() == &t; }))
        toggles_.emplace_back(&t);
}

void ToggleGroup::unregisterToggle(Toggle& t) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.get() == &t; });
}

std::size_t ToggleGroup::toggleCount() const {
    return std::count_if(toggles_.begin(), toggles_.end(), [](auto& r) { return bool(r); });
}

std::vector<Toggle*> ToggleGroup::activeToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (r && r->isOn()) out.push_back(r.get());
    return out;
}

bool ToggleGroup::anyTogglesOn() const { return !activeToggles().empty(); }

void ToggleGroup::notifyToggleOn(Toggle& toggle, bool notify) {
    // Walks a copy, since a listener may enable, disable or regroup toggles and so change
    // toggles_.
    auto copy = toggles_;
    for (auto& r : copy) {
        Toggle* t = r.get();
        if (!t || t == &toggle || !t->isOn()) continue;
        // Written directly, past set(), so the switch-off rule has no say here.
        t->isOn_ = false;
        t->showCheck();
        if (notify) t->onValueChanged().invoke(false);
    }
}

void ToggleGroup::setAllTogglesOff(bool notify) {
    const bool old = allowSwitchOff_;
    // With switch-off refused, set(false) would leave the last toggle on, so the rule is lifted
    // for the loop and put back after it.
    allowSwitchOff_ = true;
    auto copy = toggles_;
    for (auto& r : copy)
        if (Toggle* t = r.get()) t->set(false, notify);
    allowSwitchOff_ = old;
}

}  // namespace platform::ui
