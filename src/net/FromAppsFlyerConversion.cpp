/*
 * Opens the "appsflyer_pushapi" reply through Ouvrir and returns the resulting code, reading no
 * field itself.
 */
#include "net/FromAppsFlyerConversion.h"

#include "net/ServiceReponse.h"

std::int32_t FromAppsFlyerConversion::PaseDatas(const platform::Json& jsonobject) {
    std::int32_t code = 0;
    ServiceReponse::Ouvrir(jsonobject, "appsflyer_pushapi", "xml_id", true, code);
    return code;
}
