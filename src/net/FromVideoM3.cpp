/*
 * Takes the gems earned and the gem total from a "service_video" reply and applies both at the
 * end.
 */
#include "net/FromVideoM3.h"

#include "foundation/EcrituresDifferees.h"
#include "foundation/ExtensionsDico.h"
#include "match3/model/ModelPartieMatch3.h"
#include "net/ModelJoueur.h"
#include "net/ServiceReponse.h"

using platform::Json;
using Utilities::EcrituresDifferees;
using Utilities::ExtensionsDico;

std::int32_t FromVideoM3::PaseDatas(const Json& jsonobject) {
    std::int32_t code = 0;
    const Json* s = ServiceReponse::Ouvrir(jsonobject, "service_video", "xml_id", false, code);
    if (!s) return code;
    EcrituresDifferees w;
    // Queued even without "gem_gagne", in which case the amount per video becomes 0.
    w.Ajouter([n = ExtensionsDico::GetInt(s, "gem_gagne", 0)] { ModelPartieMatch3::GemParVideo = n; });
    w.Entier(s, "gem_total", ModelJoueur::NbGems);
    w.Appliquer();
    return 0;
}
