/*
 * Runs a two-answer consent dialog in which each answer needs its own box ticked.
 * InitialisationAffichage keeps the request and clears the boxes and errors, UpdateView sets texts
 * and listeners, and both buttons go through repondre. DisposePopup drops the request and the
 * listeners.
 */
#include "cave/PopupMigrationCaverne.h"

#include "app/ViewManager.h"
#include "net/ModelTexte.h"
#include "platform/GameObject.h"
#include "ui/BoutonBase.h"
#include "ui/TexteLinks.h"

using platform::Callback;

namespace {
std::string texteDe(int id) { return ModelTexte::GetTexte(id).value_or(""); }
}  // namespace

void PopupMigrationCaverne::InitialisationAffichage(std::shared_ptr<DataPopUp> request) {
    param_popup = std::dynamic_pointer_cast<DataPopUp_Migration>(request);
    // A null request or one of another type is replaced by a default one, so UpdateView and
    // repondre still have an object to work on.
    if (!param_popup) param_popup = std::make_shared<DataPopUp_Migration>();
    if (auto* e = erreur_oui.get()) e->SetActive(false);
    if (auto* e = erreur_non.get()) e->SetActive(false);
    // Boxes are cleared without notifying, so listeners on the toggles do not take the reset for a
    // choice by the player.
    if (auto* c = chk_oui.get()) c->setIsOnWithoutNotify(false);
    if (auto* c = chk_non.get()) c->setIsOnWithoutNotify(false);
    AbsPopUp2::InitialisationAffichage(std::move(request));
}

void PopupMigrationCaverne::UpdateView() {
    if (!param_popup) return;
    // Tolerates a null label, which lets the template leave out any of these texts.
    auto poser = [](platform::ui::RichTextLabel* l, int id) {
        if (l) l->setText(texteDe(id));
    };
    poser(titre.get(), TEXTE_TITRE);
    poser(texte.get(), TEXTE);
    poser(texte2.get(), TEXTE2);
    poser(texte_info.get(), TEXTE_INFO);
    poser(texte_chk_oui.get(), CHK_OUI);
    poser(texte_chk_non.get(), CHK_NON);
    poser(texte_erreur_oui.get(), ERREUR_OUI);
    poser(texte_erreur_non.get(), ERREUR_NON);
    if (auto* l = texte_info_links.get())
        l->AddOnLinkClicked(TexteLinks::OnLinkClicked::bindStatic<&PopupMigrationCaverne::OnLinkClicked>());
    if (auto* b = btn_oui.get()) {
        b->SetText(texteDe(BOUTON_OUI));
        b->AddClickListener(Callback::bind<&PopupMigrationCaverne::OnOuiClicked>(this));
    }
    if (auto* b = btn_non.get()) {
        b->SetText(texteDe(BOUTON_NON));
        b->AddClickListener(Callback::bind<&PopupMigrationCaverne::OnNonClicked>(this));
    }
}

void PopupMigrationCaverne::OnLinkClicked(const std::string& id, const std::string&) {
    if (id == "event:link_migration") ViewManager::AfficheLink(std::string(ViewManager::LinkInfoMigration));
}

// Shared path of both answers: slot is a pointer to member that picks which callback of
// param_popup to run. An unticked or absent box shows that answer's error and leaves the callback
// in place for another try.
void PopupMigrationCaverne::repondre(platform::ui::Toggle* coche, platform::GameObject* erreur,
                                     Callback DataPopUp_Migration::*slot) {
    if (!PopupReady() || !param_popup) return;
    if (!coche || !coche->isOn()) {
        if (erreur) erreur->SetActive(true);
        return;
    }
    // Taken and cleared before it runs: a second press finds nothing.
    Callback cb = std::move(param_popup.get()->*slot);
    param_popup.get()->*slot = {};
    // With an empty slot the pop-up stays open, since Hide is reached only after a callback has
    // run.
    if (!cb) return;
    // Runs from the local copy, so the call does not rely on param_popup still being there.
    cb();
    Hide();
}

void PopupMigrationCaverne::OnOuiClicked() { repondre(chk_oui.get(), erreur_oui.get(), &DataPopUp_Migration::onOui); }

void PopupMigrationCaverne::OnNonClicked() { repondre(chk_non.get(), erreur_non.get(), &DataPopUp_Migration::onNon); }

void PopupMigrationCaverne::OnPointerClick(platform::ui::PointerEventData&) {
    if (auto* e = erreur_oui.get()) e->SetActive(false);
    if (auto* e = erreur_non.get()) e->SetActive(false);
}

void PopupMigrationCaverne::DisposePopup() {
    // From here on repondre and UpdateView return early, as both test param_popup.
    param_popup.reset();
    if (auto* l = texte_info_links.get()) l->RemoveAllOnLinkClicked();
    if (auto* b = btn_oui.get()) b->RemoveClickListeners();
    if (auto* b = btn_non.get()) b->RemoveClickListeners();
    AbsPopUp2::DisposePopup();
}
