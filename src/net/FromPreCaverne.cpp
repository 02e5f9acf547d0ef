/*
 * Opens the "pre_caverne" section, lets ModelPreCaverne queue what it reads, then applies it; a
 * section that does not open returns Ouvrir's code before anything is queued.
 */
#include "net/FromPreCaverne.h"

#include "cave/ModelPreCaverne.h"
#include "foundation/EcrituresDifferees.h"
#include "net/ServiceReponse.h"

using platform::Json;
using Utilities::EcrituresDifferees;

std::int32_t FromPreCaverne::PaseDatas(const Json& jsonobject) {
    std::int32_t code = 0;
    const Json* s = ServiceReponse::Ouvrir(jsonobject, "pre_caverne", "xml_id", false, code);
    if (!s) return code;
    EcrituresDifferees w;
    ModelPreCaverne::LireService(*s, w);
    w.Appliquer();
    return 0;
}
