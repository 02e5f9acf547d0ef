/*
 * Opens the "service_jackpot" section, lets ModelSocial queue what it reads, then applies it; a
 * section that does not open returns Ouvrir's code before anything is queued.
 */
#include "net/FromSocial.h"

#include "foundation/EcrituresDifferees.h"
#include "net/ServiceReponse.h"
#include "social/ModelSocial.h"

using platform::Json;
using Utilities::EcrituresDifferees;

std::int32_t FromSocial::PaseDatas(const Json& jsonobject) {
    std::int32_t code = 0;
    const Json* s = ServiceReponse::Ouvrir(jsonobject, "service_jackpot", "xml_id", true, code);
    if (!s) return code;
    EcrituresDifferees w;
    ModelSocial::LireServiceSocial(*s, w);
    w.Appliquer();
    return 0;
}
