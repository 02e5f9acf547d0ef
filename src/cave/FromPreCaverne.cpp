/*
 * Hands the "pre_caverne" reply to the same LireService reader as ticket deliveries.
 */
#include "cave/FromPreCaverne.h"

#include "cave/ModelPreCaverne.h"
#include "net/ServiceReponse.h"

std::int32_t FromPreCaverne::PaseDatas(const platform::Json& jsonobject) {
    return ServiceReponse::Transmettre(jsonobject, "pre_caverne", "xml_id", false, &ModelPreCaverne::LireService);
}
