#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform::ui {

class Toggle;

// At most one toggle of the group is on; with switch-off refused, the one on
// stays on when clicked.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void setAllowSwitchOff(bool v) { allowSwitchOff_ = v; }
    bool anyTogglesOn() const;
    std::vector<Toggle*> activeToggles() const;
    void setAllTogglesOff(bool notify = true);
    // Turns the others off (the toggle turning on calls it).
    void notifyToggleOn(Toggle& toggle, bool notify = true);
    void registerToggle(Toggle& t);
    void unregisterToggle(Toggle& t);
    std::size_t toggleCount() const;

private:
    std::vector<Ref<Toggle>> toggles_;
    bool allowSwitchOff_ = false;
};

}  // namespace platform::ui
