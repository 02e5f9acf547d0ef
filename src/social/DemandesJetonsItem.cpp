/*
 * Builds one row of a list and wires its button. GetItem has the factory create the row, places it
 * by index, then calls Init, which stores the click delegate and shows the friend. A click hands
 * that friend to the delegate, which Dispose and OnDestroy both drop.
 */
#include "social/DemandesJetonsItem.h"

#include "net/ModelTexte.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "ui/BoutonBase.h"

using platform::Callback;
using platform::GameObject;

DemandesJetonsItem* DemandesJetonsItem::GetItem(const AmiFBPtr& ami, int i, const Fabrique& modele, GameObject& parent,
                                                platform::Delegate<const AmiFBPtr&> onClick) {
    // Calling an empty std::function throws, so a missing factory gives null, as does one that
    // builds nothing.
    if (!modele) return nullptr;
    DemandesJetonsItem* item = modele(parent);
    if (!item) return nullptr;
    item->Placer("DemandesJetonsItem", i, SPACING, PADDING);
    item->Init(ami, std::move(onClick));
    return item;
}

void DemandesJetonsItem::Init(const AmiFBPtr& ami, platform::Delegate<const AmiFBPtr&> onClick) {
    onClickAction = std::move(onClick);
    if (auto* b = bouton.get()) {
        b->SetText(ModelTexte::GetTexte(ModelTexte::SOCIAL_DEMANDE_DONNER).value_or(""));
        // Without this, a second Init would make one click run BoutonClicked twice.
        b->RemoveClickListeners();
        b->AddClickListener(Callback::bind<&DemandesJetonsItem::BoutonClicked>(this));
    }
    MontrerAmi(ami);
}

void DemandesJetonsItem::BoutonClicked() {
    // A disabled row waits for the answer time.
    if (bouton && !bouton->enabled()) return;
    if (onClickAction) onClickAction(ami());
}

void DemandesJetonsItem::Enable() {
    if (auto* b = bouton.get()) b->setEnabled(true);
}

void DemandesJetonsItem::Disable() {
    if (auto* b = bouton.get()) b->setEnabled(false);
}

void DemandesJetonsItem::Dispose() {
    LacherAmi();
    // The listeners are bound to this row, so they go before it is destroyed.
    if (auto* b = bouton.get()) b->RemoveClickListeners();
    onClickAction = {};
    gameObject().engine().destroy(&gameObject());
}

void DemandesJetonsItem::OnDestroy() {
    LigneAmi::OnDestroy();
    onClickAction = {};
}
