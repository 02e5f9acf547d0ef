/*
 * Returns the code set by ServiceReponse::Ouvrir when the reply does not open, and otherwise lets
 * ModelCaverne decide between 0 and refusal.
 */
#include "cave/FromCaverne.h"

#include "cave/ModelCaverne.h"
#include "net/ModelPrincipal.h"
#include "net/ServiceReponse.h"

std::int32_t FromCaverne::PaseDatas(const platform::Json& jsonobject) {
    std::int32_t code = 0;
    if (!ServiceReponse::Ouvrir(jsonobject, "service_cave", "xml_id", true, code)) return code;
    return ModelCaverne::FromServiceCave(jsonobject) ? 0 : ModelPrincipal::RETOUR_ACTION_NON_VALIDE;
}
