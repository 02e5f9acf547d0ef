/*
 * Reads one profile reply into two models through a single batch of deferred writes.
 */
#include "home/FromProfil.h"

#include "foundation/EcrituresDifferees.h"
#include "home/ModelProfil.h"
#include "net/ModelJoueur.h"
#include "net/ServiceReponse.h"

using platform::Json;
using Utilities::EcrituresDifferees;

std::int32_t FromProfil::PaseDatas(const Json& jsonobject) {
    std::int32_t code = 0;
    const Json* s = ServiceReponse::Ouvrir(jsonobject, "profil", "xml_id", true, code);
    // Without a section, the code set by Ouvrir goes back and neither model is read.
    if (!s) return code;
    EcrituresDifferees w;
    ModelProfil::LireProfil(*s, w);
    ModelJoueur::LireProfil(*s, w);
    w.Appliquer();
    return 0;
}
