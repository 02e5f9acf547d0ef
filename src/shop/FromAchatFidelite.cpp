/*
 * Turns the loyalty purchase reply into the purchase result and the player's new balances: Ouvrir
 * yields the payload or the code to return, and the four fields are queued first, then written by
 * Appliquer at the end.
 */
#include "shop/FromAchatFidelite.h"

#include "foundation/EcrituresDifferees.h"
#include "net/ModelJoueur.h"
#include "net/ServiceReponse.h"
#include "shop/ModelPaiements.h"

using platform::Json;
using Utilities::EcrituresDifferees;

std::int32_t FromAchatFidelite::PaseDatas(const Json& jsonobject) {
    std::int32_t code = 0;
    const Json* s = ServiceReponse::Ouvrir(jsonobject, "achat_fidelite", "xml_id", false, code);
    if (!s) return code;
    EcrituresDifferees w;
    w.Entier(s, "cas", ModelPaiements::last_fidelite_status);
    w.Entier(s, "nbPoints", ModelJoueur::PtsFidelite);
    w.Entier(s, "nbGems", ModelJoueur::NbGems);
    w.Entier(s, "gem_recu", ModelPaiements::last_payment_gem);
    w.Appliquer();
    return 0;
}
