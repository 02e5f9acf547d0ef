/*
 * Passes a row's press and release to its item's scroll rect, and drops them when either reference
 * is empty.
 */
#include "home/Cliker2.h"

#include "home/ItemPopUpMessagerie.h"
#include "ui/FixScrollRect.h"

void Cliker2::OnPointerDown(platform::ui::PointerEventData& e) {
    if (auto* item = MyItem.get())
        if (auto* rect = item->MyRect.get()) rect->OnPointerDown(e);
}

void Cliker2::OnPointerUp(platform::ui::PointerEventData& e) {
    if (auto* item = MyItem.get())
        if (auto* rect = item->MyRect.get()) rect->OnPointerUp(e);
}
