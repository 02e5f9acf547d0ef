/*
 * Creates and removes the rows of the received-tokens list, leaving placement, name and avatar to
 * LigneAmi.
 */
#include "social/JetonsRecusItem.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

JetonsRecusItem* JetonsRecusItem::GetItem(const AmiFBPtr& ami, int i, const Fabrique& modele,
                                          platform::GameObject& parent) {
    // A missing factory or a failed build gives null, which the caller must check.
    if (!modele) return nullptr;
    JetonsRecusItem* item = modele(parent);
    if (!item) return nullptr;
    item->Placer("JetonsRecusItem", i, SPACING, PADDING);
    item->Init(ami);
    return item;
}

// The friend is let go first, while the row still exists to withdraw its image callback.
void JetonsRecusItem::Dispose() {
    LacherAmi();
    gameObject().engine().destroy(&gameObject());
}
