/*
 * Switches the child on and off as colliders with the pool tag enter and leave, and ignores other
 * colliders.
 */
#include "ui/TriggerItem.h"

#include "platform/ui/BoxCollider2D.h"

namespace PopUps::Utils {

namespace {
bool isPool(platform::ui::BoxCollider2D& other) { return other.gameObject().tag() == "PapaPool"; }
}  // namespace

void TriggerItem::OnTriggerEnter2D(platform::ui::BoxCollider2D& other) {
    if (isPool(other)) show(true);
}

void TriggerItem::OnTriggerStay2D(platform::ui::BoxCollider2D& other) {
    // The flag lets one stay event through, so the repeats during an overlap do nothing.
    if (!isPool(other) || stayok) return;
    stayok = true;
    show(true);
}

void TriggerItem::OnTriggerExit2D(platform::ui::BoxCollider2D& other) {
    if (isPool(other)) show(false);
}

}  // namespace PopUps::Utils
