/*
 * Takes in the reply to a payment receipt: its status, and the balances and figures of the
 * payment. ServiceReponse::Ouvrir yields the payload or the code to return early with. Everything
 * read is queued in one EcrituresDifferees and reaches the static models only at Appliquer, so a
 * value that throws while being read leaves them untouched.
 */
#include "shop/FromValidePaiementMobile.h"

#include <string>

#include "foundation/EcrituresDifferees.h"
#include "foundation/ExtensionsDico.h"
#include "match3/model/ModelPartieMatch3.h"
#include "net/ModelJoueur.h"
#include "net/ServiceReponse.h"
#include "shop/ModelPaiements.h"
#include "platform/JsonAccess.h"

using platform::Json;
using Utilities::EcrituresDifferees;
using Utilities::ExtensionsDico;

std::int32_t FromValidePaiementMobile::PaseDatas(const Json& jsonobject) {
    std::int32_t code = 0;
    const Json* s = ServiceReponse::Ouvrir(jsonobject, "valide_paiement_mobile", "xml_id", false, code);
    if (!s) return code;
    EcrituresDifferees w;
    const Json* st = platform::jsonMember(s, "status");
    // A missing status counts as "FAIL"; the absent flag queued below keeps it distinct from a
    // "FAIL" the server really sent.
    const std::string status = st ? EcrituresDifferees::TexteStrict(*st, "status") : std::string("FAIL");
    // Without a status nothing says whether the server credited the purchase.
    w.Ajouter([status, absent = st == nullptr] {
        ModelPaiements::last_payment_status = status;
        ModelPaiements::last_payment_status_absent = absent;
    });
    // Read whatever the status, since "datas" is optional.
    if (const Json* d = ExtensionsDico::GetDictionary(s, "datas")) {
        w.Entier(d, "gem", ModelJoueur::NbGems);
        w.Entier(d, "pts_fidelite", ModelJoueur::PtsFidelite);
        w.Entier(d, "gem_recu", ModelPaiements::last_payment_gem);
        w.Flottant(d, "benef_EUR", ModelPaiements::last_payment_benefEUR);
    }
    // A player who has paid is no longer offered the reward video.
    if (status == "OK") w.Ajouter([] { ModelPartieMatch3::MustShowVideo = 0; });
    w.Appliquer();
    return 0;
}
