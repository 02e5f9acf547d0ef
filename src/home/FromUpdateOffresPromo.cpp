/*
 * Turns the offers reply into the two flags of ModelPopups, through a deferred write.
 */
#include "home/FromUpdateOffresPromo.h"

#include "foundation/EcrituresDifferees.h"
#include "foundation/ExtensionsDico.h"
#include "home/ModelPopups.h"
#include "net/ServiceReponse.h"

using platform::Json;
using Utilities::EcrituresDifferees;
using Utilities::ExtensionsDico;

std::int32_t FromUpdateOffresPromo::PaseDatas(const Json& jsonobject) {
    std::int32_t code = 0;
    const Json* s = ServiceReponse::Ouvrir(jsonobject, "offres_paiements", "xml_id", true, code);
    if (!s) return code;
    EcrituresDifferees w;
    // Both flags are worked out when the lambda is made, so it keeps no pointer into the reply. A
    // missing field reads as 0, hence false.
    w.Ajouter([f = ExtensionsDico::GetInt(s, "free_offer", 0) == 1, wo = ExtensionsDico::GetInt(s, "welcome_offer", 0) == 1] {
        ModelPopups::hasFreeOffer = f;
        ModelPopups::hasWelcomeOffer = wo;
    });
    w.Appliquer();
    return 0;
}
