/*
 * Hands the catalogue part of the reply to ModelPaiements::LireServeur, which only queues its
 * writes; Appliquer then makes them.
 */
#include "shop/FromGetPaiementsMobile.h"

#include "foundation/EcrituresDifferees.h"
#include "foundation/ExtensionsDico.h"
#include "net/ServiceReponse.h"
#include "shop/ModelPaiements.h"

using platform::Json;
using Utilities::EcrituresDifferees;
using Utilities::ExtensionsDico;

std::int32_t FromGetPaiementsMobile::PaseDatas(const Json& jsonobject) {
    std::int32_t code = 0;
    const Json* s = ServiceReponse::Ouvrir(jsonobject, "get_paiements_mobile", "xml", false, code);
    if (!s) return code;
    EcrituresDifferees w;
    // A reply without this dictionary queues nothing: the catalogue stays as it was and the result
    // is still 0.
    if (const Json* infos = ExtensionsDico::GetDictionary(s, "infos_paiements")) ModelPaiements::LireServeur(*infos, w);
    w.Appliquer();
    return 0;
}
