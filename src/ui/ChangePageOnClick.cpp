/*
 * Steps a label's page by one per click and reverses direction when the index passes either end.
 * That click leaves the shown page alone.
 */
#include "ui/ChangePageOnClick.h"

#include "platform/GameObject.h"

void ChangePageOnClick::OnPointerClick(platform::ui::PointerEventData&) {
    auto* t = texte.get();
    if (!t) return;
    if (sens >= 1) {
        ++pageActu;
        if (pageActu < t->pageCount())
            t->setPageToDisplay(pageActu);
        else
            sens = -1;
    } else {
        --pageActu;
        if (pageActu >= 0)
            t->setPageToDisplay(pageActu);
        else
            sens = 1;
    }
}
