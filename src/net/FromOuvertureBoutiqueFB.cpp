/*
 * Opens the "blocage_session_boutique_fb" reply through Ouvrir and returns the resulting code,
 * reading no field itself.
 */
#include "net/FromOuvertureBoutiqueFB.h"

#include "net/ServiceReponse.h"

std::int32_t FromOuvertureBoutiqueFB::PaseDatas(const platform::Json& jsonobject) {
    std::int32_t code = 0;
    ServiceReponse::Ouvrir(jsonobject, "blocage_session_boutique_fb", "xml_id", true, code);
    return code;
}
