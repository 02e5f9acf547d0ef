/*
 * Runs the exchange as a chain of static steps around one lock, _actionEnCours. A click on an
 * offer the player can pay for sends the purchase; the reply starts the gifts' flight, and a timer
 * ends it, frees the lock and refreshes the screen. The ladder's renewal takes the same lock, and
 * one that falls due during a purchase waits for FinAnimation. The screen may close while a step
 * is pending, so the steps that touch it ask Vue() for it afresh.
 */
#include "cave/AchatPPController.h"

#include <algorithm>
#include <string>

#include "app/DataPopUp_Dialog.h"
#include "app/GameController.h"
#include "app/PopUpsManager.h"
#include "app/SFXManager.h"
#include "app/ScreenLoader.h"
#include "app/ViewManager.h"
#include "cave/ModelCaverne.h"
#include "foundation/SetTimeout.h"
#include "net/ControllerExternalData.h"
#include "net/ModelTexte.h"
#include "net/PHP_Achat_PP.h"
#include "platform/Log.h"
#include "ui/BoutonColors.h"

using platform::Callback;
using Son = SFXManager::SonsSFX;

namespace {
std::string texteDe(int id) { return ModelTexte::GetTexte(id).value_or(""); }

// The purchase and the renewal both leave through here. fini is the step that takes the flow up
// again, and it has to hide the overlay shown before the call.
void envoyer(std::string_view cas, int choix, Callback fini) {
    auto r = std::make_shared<PHP_Achat_PP>();
    r->cas = std::string(cas);
    r->choix = choix;
    r->callback_empty = std::move(fini);
    ControllerExternalData::SendAction(std::move(r), false);
}
}  // namespace

void AchatPPController::Init(AchatPPVue* vue, std::weak_ptr<const void> vivant) {
    vue_ = vue;
    vivant_ = std::move(vivant);
    _actionEnCours = false;
    renouvellementEnAttente_ = false;
    erreurSignalee_ = false;
}

// The token is tested first because vue_ is a plain pointer that would dangle once the screen is
// gone. Callers take null as no screen and carry on with the rest of their step.
AchatPPVue* AchatPPController::Vue() { return vivant_.expired() ? nullptr : vue_; }

void AchatPPController::ItemClicked(int index) {
    if (_actionEnCours) return;
    _actionEnCours = true;
    const auto& offres = ModelCaverne::offresPP;
    if (!offres || index < 0 || static_cast<std::size_t>(index) >= offres->size()) {
        _actionEnCours = false;
        return;
    }
    const ModelOffrePP& o = (*offres)[static_cast<std::size_t>(index)];
    const auto statut = o.StatusAchetable();
    if (!statut) {
        SignalerEtatImpossible();
        _actionEnCours = false;
        return;
    }
    switch (*statut) {
        case ModelOffrePP::TypeAchetable::ACHETABLE:
            // The flag stays set until the gifts have flown.
            _itemAchat = index;
            _ppAchat = o.pp;
            ScreenLoader::ShowOverlay();
            envoyer(PHP_Achat_PP::ACHAT_PP_ACHAT, o.num, Callback::bindStatic<&AchatPPController::AchatComplete>());
            return;
        case ModelOffrePP::TypeAchetable::PAS_ASSEZ_TIRELIRE:
            ViewManager::AffichePopupSTD_NO_BTN(std::nullopt, texteDe(TEXTE_PAS_ASSEZ_TIRELIRE));
            SFXManager::PlayFX(Son::PopupPlusDeGems);
            break;
        case ModelOffrePP::TypeAchetable::PAS_ASSEZ_COURONNES:
            // Its close button leaves the player on the exchange: the crowns
            // information, and the shop behind it, are only offered.
            ViewManager::AffichePopupSTD(std::nullopt, texteDe(TEXTE_PAS_ASSEZ_COURONNES), texteDe(TEXTE_VOIR_COURONNES),
                                         Callback::bindStatic<&AchatPPController::AfficheInfoCouronnes>(), false, {},
                                         false, Son::PopupSTD, false, true);
            SFXManager::PlayFX(Son::PopupPlusDeGems);
            break;
        default: break;
    }
    // Cases that sent nothing arrive here and free the lock; the purchase has returned above with
    // it still held.
    _actionEnCours = false;
}

void AchatPPController::AchatComplete() {
    erreurSignalee_ = false;
    ScreenLoader::HideOverlay();
    auto* v = Vue();
    int n = 0;
    // The offers are shared state that may have changed since the click, so the index is checked
    // again; out of range, no sprite flies. An offer of 45 PP is held at KDO_MAX, 30 sprites.
    if (ModelCaverne::offresPP && _itemAchat >= 0 && static_cast<std::size_t>(_itemAchat) < ModelCaverne::offresPP->size())
        n = std::clamp((*ModelCaverne::offresPP)[static_cast<std::size_t>(_itemAchat)].pp, 0, KDO_MAX);
    if (v) {
        v->DisableBoutons();
        v->LancerKdo(_itemAchat, n);
    }
    // Scheduled even without a screen, since FinAnimation is what frees the lock. 30 sprites take
    // 30 * 0.018 + 0.35 = 0.89 s, none takes 0.35 s.
    SetTimeout::Add(Callback::bindStatic<&AchatPPController::FinAnimation>(), DureeAnimation(n));
}

void AchatPPController::FinAnimation() {
    // Cleared before the deferred renewal runs, or TimerComplete would find the lock set and put
    // itself off again.
    _actionEnCours = false;
    if (auto* v = Vue()) {
        v->EnableBoutons();
        v->UpdateView();
        v->Recentrer();
    }
    // A countdown that ended during the purchase renews the ladder now.
    if (renouvellementEnAttente_) {
        renouvellementEnAttente_ = false;
        TimerComplete();
    }
}

void AchatPPController::TimerComplete() {
    if (_actionEnCours) {
        renouvellementEnAttente_ = true;
        return;
    }
    ScreenLoader::ShowOverlay();
    _actionEnCours = true;
    envoyer(PHP_Achat_PP::ACHAT_PP_INIT, 0, Callback::bindStatic<&AchatPPController::RenouvellementComplete>());
}

void AchatPPController::RenouvellementComplete() {
    erreurSignalee_ = false;
    ScreenLoader::HideOverlay();
    _actionEnCours = false;
    if (auto* v = Vue()) v->UpdateView();
}

void AchatPPController::AfficherBoutique() { ViewManager::AfficherBoutique(); }

void AchatPPController::AfficheInfoCouronnes() {
    auto d = std::make_shared<DataPopUp_Dialog>();
    d->titre = texteDe(TEXTE_INFO_COURONNES_TITRE);
    d->texte = texteDe(TEXTE_INFO_COURONNES);
    d->showClose = true;
    d->closeWithOverlay = false;
    DialogButton b;
    b.texte = texteDe(TEXTE_INFO_COURONNES_BOUTON);
    b.color = BoutonColors::VERT;
    b.size = BoutonColors::BIG;
    b.closeOnClick = true;
    b.action = Callback::bindStatic<&AchatPPController::AfficherBoutique>();
    d->boutons = std::vector<DialogButton>{b};
    PopUpsManager::InstancierPopUp(d);
}

std::optional<float> AchatPPController::PositionRecentrage() {
    if (!ModelCaverne::offresPP) return std::nullopt;
    int c = 0;
    const auto& offres = *ModelCaverne::offresPP;
    // Keeps the last bought offer, whatever gaps come before it. With offers 0 to 2 bought, c is 3
    // and x is -100 - 250 * 2 = -600; c from 1 to 4 gives x from -100 to -850.
    for (std::size_t i = 0; i < offres.size(); ++i)
        if (offres[i].Etat() == ModelOffrePP::TypeAffichage::DEJA_ACHETE) c = static_cast<int>(i) + 1;
    if (c < 1 || c > 4) return std::nullopt;
    return -100.0f - 250.0f * static_cast<float>(c - 1);
}

void AchatPPController::SignalerEtatImpossible() {
    // The flag falls again in Init and when a reply arrives, so repeated calls over the same
    // offers open one dialog, not one each.
    if (erreurSignalee_) return;
    erreurSignalee_ = true;
    platform::logLine(platform::LogLevel::Error, std::string("[AchatPPController] ") + ModelOffrePP::ERREUR_ETAT_IMPOSSIBLE);
    GameController::ShowErreurServeur();
}

void AchatPPController::Reset() {
    // The timer of a purchase may still be pending; left in place, it would run FinAnimation on
    // the emptied state.
    SetTimeout::Remove(Callback::bindStatic<&AchatPPController::FinAnimation>());
    vue_ = nullptr;
    vivant_.reset();
    _actionEnCours = false;
    _itemAchat = -1;
    _ppAchat = 0;
    renouvellementEnAttente_ = false;
    erreurSignalee_ = false;
}
