/*
 * Turns left clicks into listener calls, through the same checks as a direct press().
 */
#include "platform/ui/Button.h"

namespace platform::ui {

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button == PointerEventData::Button::Left) press();
}

void Button::press() {
    if (isActiveAndEnabled() && isInteractable()) onClick_.invoke();
}

}  // namespace platform::ui
