/*
 * Builds one row of a list and keeps its button's label in step with its state. GetItem creates
 * and places the row, then Init stores the callback, wires the button and shows the friend. A
 * click passes the row itself to the callback, so the receiver can call Disable or Enable on it.
 */
#include "social/DemandesViesItem.h"

#include "net/ModelTexte.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "ui/BoutonBase.h"

using platform::Callback;

namespace {
// A missing text becomes an empty label.
std::string libelle(int id) { return ModelTexte::GetTexte(id).value_or(""); }
}  // namespace

DemandesViesItem* DemandesViesItem::GetItem(const AmiFBPtr& ami, int i, const Fabrique& modele,
                                            platform::GameObject& container, OnClick callback) {
    if (!modele) return nullptr;
    DemandesViesItem* item = modele(container);
    if (!item) return nullptr;
    item->Placer("DemandesViesItem", i, SPACING, PADDING);
    item->Init(ami, std::move(callback));
    return item;
}

void DemandesViesItem::Init(const AmiFBPtr& ami, OnClick callback) {
    onClickAction_ = std::move(callback);
    if (auto* b = bouton.get()) {
        b->SetText(libelle(ModelTexte::POPUP_VIE_DEMANDE_OFFRIR));
        // A repeated Init would otherwise stack listeners and answer one click several times.
        b->RemoveClickListeners();
        b->AddClickListener(Callback::bind<&DemandesViesItem::BoutonClicked>(this));
    }
    MontrerAmi(ami);
}

void DemandesViesItem::BoutonClicked() {
    if (onClickAction_) onClickAction_(*this);
}

void DemandesViesItem::Enable() {
    if (auto* b = bouton.get()) {
        b->setEnabled(true);
        b->SetText(libelle(ModelTexte::POPUP_VIE_DEMANDE_OFFRIR));
    }
}

void DemandesViesItem::Disable() {
    if (auto* b = bouton.get()) {
        // The row is not disabled by the click itself; whoever receives the callback decides.
        b->setEnabled(false);
        b->SetText(libelle(ModelTexte::POPUP_VIE_DEMANDE_OFFERT));
    }
}

void DemandesViesItem::Dispose() {
    LacherAmi();
    if (auto* b = bouton.get()) b->RemoveClickListeners();
    // Drops whatever the callback captured without waiting for OnDestroy.
    onClickAction_ = {};
    gameObject().engine().destroy(&gameObject());
}

void DemandesViesItem::OnDestroy() {
    LigneAmi::OnDestroy();
    onClickAction_ = {};
}
