/*
 * Runs the not-enough-gems flow from the pop-up to the caller's completion. ShowPasAssezGems
 * stores the completion and builds the request; the recharge action opens the shop, with
 * PasAssezGem_Fin as its closing callback. Closing the pop-up without recharging leads to the same
 * PasAssezGem_Fin, so both ways out end in one place.
 */
#include "shop/PasAssezDeGems.h"

#include <memory>

#include "app/PopUpsManager.h"
#include "home/ModelPopups.h"
#include "net/ModelTexte.h"
#include "shop/ComportementBoutique.h"
#include "shop/DataPopUp_PasAssezDeGems.h"

using platform::Callback;

namespace {
std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(""); }
}  // namespace

void PasAssezDeGems::ShowPasAssezGems(Callback onComplete, bool m3) {
    // One completion is held at a time: a new call replaces the previous one without running it.
    OnPasAssezGemsComplete = std::move(onComplete);
    auto d = std::make_shared<DataPopUp_PasAssezDeGems>();
    d->titre = texte(ModelTexte::PAS_ASSEZ_GEMS_TITRE);
    d->texte = texte(ModelTexte::PAS_ASSEZ_GEMS_TEXTE);
    d->FromM3 = m3;
    d->BoutonRecharger = Callback::bindStatic<&PasAssezDeGems::OuvrirBoutique>();
    if (ModelPopups::HasPopupCommercial()) {
        // An offer waits behind the recharge: the only way on is through it.
        d->TexteRecharger = texte(ModelTexte::PAS_ASSEZ_GEMS_RECHARGER_OFFRE);
        d->showClose = false;
        // With no close button there is no close callback either; the completion is then reached
        // through the shop alone.
        d->onClose = {};
    } else {
        d->TexteRecharger = texte(ModelTexte::PAS_ASSEZ_GEMS_RECHARGER);
        d->showClose = true;
        d->onClose = Callback::bindStatic<&PasAssezDeGems::PasAssezGem_Fin>();
    }
    PopUpsManager::InstancierPopUp(d);
}

void PasAssezDeGems::OuvrirBoutique() {
    ComportementBoutique::AfficherBoutique(Callback::bindStatic<&PasAssezDeGems::PasAssezGem_Fin>(), false);
}

void PasAssezDeGems::PasAssezGem_Fin() {
    // Taken out and cleared before the call, so a second end does nothing, and a completion that
    // starts the flow again does not have its new callback wiped.
    Callback c = std::move(OnPasAssezGemsComplete);
    OnPasAssezGemsComplete = {};
    if (c) c();
}

// Drops the completion without running it.
void PasAssezDeGems::ResetAll() { OnPasAssezGemsComplete = {}; }
