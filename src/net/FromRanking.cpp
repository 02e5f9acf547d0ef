/*
 * Opens the "service_classement_m3_v3" section, lets ModelRanking queue what it reads, then
 * applies it; a section that does not open returns Ouvrir's code with nothing queued.
 */
#include "net/FromRanking.h"

#include "foundation/EcrituresDifferees.h"
#include "net/ServiceReponse.h"
#include "social/ModelRanking.h"

using platform::Json;
using Utilities::EcrituresDifferees;

std::int32_t FromRanking::PaseDatas(const Json& jsonobject) {
    std::int32_t code = 0;
    const Json* s = ServiceReponse::Ouvrir(jsonobject, "service_classement_m3_v3", "xml_id", true, code);
    if (!s) return code;
    EcrituresDifferees w;
    ModelRanking::LireRanking(*s, w);
    w.Appliquer();
    return 0;
}
