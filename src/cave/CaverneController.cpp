/*
 * Runs the open cave's two actions, spending the piggy bank and unlocking a gift with PP, as
 * static steps chained by callbacks: click, request, reply, animation, then controls given back.
 * Init must hand over the screen first, and each step asks Vue() for it again because it may have
 * gone in between. The steps share _actionEnCours, which turns clicks away, and _id, which carries
 * the gift from the click to its animation.
 */
#include "cave/CaverneController.h"

#include "app/SFXManager.h"
#include "app/ViewManager.h"
#include "cave/ActionsServeurCaverne.h"
#include "cave/ModelCaverne.h"
#include "net/ModelTexte.h"

using platform::Callback;
using Son = SFXManager::SonsSFX;

namespace {
constexpr int TEXTE_PAS_ASSEZ_PP = 187;
}

void CaverneController::Init(CaverneVue* vue, std::weak_ptr<const void> vivant) {
    vue_ = vue;
    vivant_ = std::move(vivant);
    _actionEnCours = false;
}

// The raw pointer is handed out only while the life token holds, so callers must test for null and
// not keep the result across a callback.
CaverneVue* CaverneController::Vue() { return vivant_.expired() ? nullptr : vue_; }

void CaverneController::DepenserTirelire() {
    if (_actionEnCours) return;
    _actionEnCours = true;
    const bool envoye =
        ActionsServeurCaverne::Caverne_DepenserTirelire(Callback::bindStatic<&CaverneController::DepenserTirelire_ServerComplete>());
    _actionEnCours = false;
    if (!envoye) {
        // Nothing was sent, so no reply will come: the screen is just redrawn and its buttons stay
        // enabled.
        if (auto* v = Vue()) v->UpdateView();
        return;
    }
    // The disabled buttons hold further clicks off until the animation ends.
    SFXManager::PlayFX(Son::BoutonAchat);
    if (auto* v = Vue()) v->DisableBoutons();
}

void CaverneController::DepenserTirelire_ServerComplete() {
    auto* v = Vue();
    if (!v) return;
    v->UpdateTirelire();
    v->LancerAnimeDepense(Callback::bindStatic<&CaverneController::DepenserTirelire_AnimeComplete>());
}

void CaverneController::DepenserTirelire_AnimeComplete() {
    _actionEnCours = false;
    auto* v = Vue();
    if (!v) return;
    v->RetourAudebutScrollBar();
    v->UpdateView();
    v->EnableBoutons();
}

void CaverneController::CliqueCadeau(int id) {
    const auto& cat = ModelCaverne::cadeauxCaverne;
    if (id < 0 || _actionEnCours || !cat || static_cast<std::size_t>(id) >= cat->size()) return;
    // A copy of the shared pointer, so the gift outlives a change of the catalogue during this
    // call.
    const auto cadeau = (*cat)[static_cast<std::size_t>(id)];
    // An empty slot has no tile; a gem gift's tile has no button.
    if (!cadeau || cadeau->EstVirtuel()) return;
    if (cadeau->etat != ModelCadeauCaverne::ETAT_NORMAL) {
        ViewManager::AfficherCadeau(cadeau->position);
        SFXManager::PlayFX(Son::BoutonSTD);
        return;
    }
    // Having exactly the price is enough: only a price above prize_points is refused.
    if (cadeau->pp_prix > ModelCaverne::prize_points) {
        ViewManager::AffichePopupSTD_NO_BTN(std::nullopt, ModelTexte::GetTexte(TEXTE_PAS_ASSEZ_PP).value_or(""));
        SFXManager::PlayFX(Son::PopupPlusDeGems);
        return;
    }
    _actionEnCours = true;
    if (auto* v = Vue()) v->DisableBoutons();
    // Must be set before the request goes out, since the reply step reads it to know which gift to
    // animate.
    _id = id;
    ActionsServeurCaverne::Caverne_DebloquerCadeauPP(id, Callback::bindStatic<&CaverneController::CadeauDebloquePP_ServeurComplete>());
    SFXManager::PlayFX(Son::BoutonAchat);
}

void CaverneController::CliqueCadeau(const std::shared_ptr<ModelCadeauCaverne>& cadeau) {
    const auto& cat = ModelCaverne::cadeauxCaverne;
    if (!cadeau || !cat) return;
    for (std::size_t i = 0; i < cat->size(); ++i)
        if ((*cat)[i] == cadeau) {
            CliqueCadeau(static_cast<int>(i));
            return;
        }
}

void CaverneController::CadeauDebloquePP_ServeurComplete() {
    auto* v = Vue();
    if (!v) {
        // With no screen there is no animation to end, so the flag is lowered here; otherwise
        // CliqueCadeau and DepenserTirelire would stay blocked.
        _actionEnCours = false;
        return;
    }
    v->LancerAnimeOuverture(_id, Callback::bindStatic<&CaverneController::CadeauDebloquePP_AnimeComplete>());
}

void CaverneController::CadeauDebloquePP_AnimeComplete() {
    _actionEnCours = false;
    _id = -1;
    auto* v = Vue();
    if (!v) return;
    v->UpdateView();
    v->EnableBoutons();
}

void CaverneController::Reset() {
    vue_ = nullptr;
    vivant_.reset();
    _actionEnCours = false;
    _id = -1;
}
