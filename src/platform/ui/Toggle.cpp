/*
 * Keeps an on/off state in step with its check graphic and its group. Clicks and both setters end
 * in set(), which asks the group before switching off, stores the state, has the group turn the
 * others off, then updates the graphic and tells the listeners. Membership follows enabling: a
 * disabled toggle is not registered.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

namespace platform::ui {

void Toggle::setGraphic(Graphic* g) {
    graphic_ = g;
    showCheck();
}

void Toggle::setGroup(ToggleGroup* g) {
    if (group_.get() == g) return;
    if (auto* old = group_.get()) old->unregisterToggle(*this);
    group_ = g;
    // A disabled toggle only remembers the group; OnEnable registers it later.
    if (g && isActiveAndEnabled()) {
        g->registerToggle(*this);
        if (isOn_) g->notifyToggleOn(*this);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (auto* g = group_.get()) {
        g->registerToggle(*this);
        if (isOn_) g->notifyToggleOn(*this);
    }
    showCheck();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (auto* g = group_.get()) g->unregisterToggle(*this);
}

void Toggle::OnDestroy() {
    if (auto* g = group_.get()) g->unregisterToggle(*this);
}

void Toggle::set(bool v, bool notify) {
    if (isOn_ == v) return;
    // A group that refuses to be empty keeps its last toggle on.
    if (!v && group_ && isActiveAndEnabled() && !group_->allowSwitchOff() && group_->activeToggles().size() <= 1)
        return;
    // Stored before the group is told, so the others' listeners, which run first, already see this
    // toggle on.
    isOn_ = v;
    if (v && group_ && isActiveAndEnabled()) group_->notifyToggleOn(*this, notify);
    showCheck();
    if (notify) onValueChanged_.invoke(isOn_);
}

void Toggle::showCheck() {
    if (auto* g = graphic_.get()) {
        Color t = g->tint();
        // Only alpha changes; the tint's colour stays as it was.
        t.a = isOn_ ? 1.0f : 0.0f;
        g->setTint(t);
    }
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::Button::Left || !isActiveAndEnabled() || !isInteractable()) return;
    setIsOn(!isOn_);
}

}  // namespace platform::ui
