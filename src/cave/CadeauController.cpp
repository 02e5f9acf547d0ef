/*
 * Links the gift screen's buttons to the server and to popups. A spend goes through three steps:
 * ClicPP sends the request, ClicPP_ServerComplete has the view animate the board, and
 * ClicPP_AnimeComplete refreshes the view and enables its buttons again. The view and the busy
 * flag are static, so Init must supply the current view before any of this has an effect on
 * screen.
 */
#include "cave/CadeauController.h"

#include "app/ViewManager.h"
#include "cave/ActionsServeurCaverne.h"
#include "cave/CadeauView.h"
#include "cave/ModelCadeauCaverne.h"
#include "cave/ModelCaverne.h"
#include "home/ModelProfil.h"
#include "net/ModelTexte.h"
#include "net/ParamServeur.h"

using platform::Callback;

void CadeauController::Init(CadeauView* view) {
    vue = view;
    _actionEnCours = false;
}

void CadeauController::AffichePP() {
    if (auto* v = vue.get()) v->AfficheModePP();
}

void CadeauController::AfficheTickets() {
    // Only the value 1 opens the tickets page; any other gives the popup.
    if (ModelProfil::typeEligible == 1) {
        if (auto* v = vue.get()) v->AfficheModeTickets();
        return;
    }
    ViewManager::AffichePopupSTD_NO_BTN(std::nullopt, ModelTexte::GetTexte(ModelTexte::CAVE_CADEAU_TICKETS_INTERDITS).value_or(""),
                                        false, {}, false, SFXManager::SonsSFX::PopupSTD);
}

void CadeauController::ClicPP() {
    if (_actionEnCours) return;
    _actionEnCours = true;
    // Cadeau_DepensePP refuses a grey button too, but silently; testing here first lets the player
    // be told why nothing was spent.
    if (ModelCaverne::bouton_pp_couleur == "gris") {
        if (auto* v = vue.get()) v->UpdateView();
        ViewManager::AffichePopupSTD_NO_BTN(std::nullopt, ModelTexte::GetTexte(ModelTexte::CAVE_PP_INSUFFISANTS).value_or(""), false,
                                            {}, false, SFXManager::SonsSFX::PopupSTD);
        _actionEnCours = false;
        return;
    }
    const bool envoye = ActionsServeurCaverne::Cadeau_DepensePP(Callback::bindStatic<&CadeauController::ClicPP_ServerComplete>());
    _actionEnCours = false;
    // The buttons are disabled only if a request left, because without one no completion would
    // come to enable them again.
    if (envoye)
        if (auto* v = vue.get()) v->DisableBoutons();
}

void CadeauController::ClicPP_ServerComplete() {
    if (auto* v = vue.get()) v->UpdatePlateauPP(Callback::bindStatic<&CadeauController::ClicPP_AnimeComplete>());
}

void CadeauController::ClicPP_AnimeComplete() {
    _actionEnCours = false;
    if (auto* v = vue.get()) {
        v->UpdateView();
        v->EnableBoutons();
    }
}

// The parameter is appended with "&", so the configured address must already contain a query;
// position 3 adds "&pos_int=3".
std::string CadeauController::LienDocuments(int position) {
    // The page's address may be relative to the server's base; the shell opens only web addresses.
    return ParamServeur::AvecPrefixe(ParamServeur::URL_VALIDE_CADEAU) + "&pos_int=" + std::to_string(position);
}

void CadeauController::AfficheDocuments() {
    auto g = ModelCaverne::getCadeauActu();
    if (!g) return;
    ViewManager::AfficheLink(LienDocuments(g->position));
}

void CadeauController::Reset() {
    vue = nullptr;
    _actionEnCours = false;
}
