/*
 * Opens the "shared_objects" reply through Ouvrir and returns the resulting code, reading no field
 * itself.
 */
#include "net/FromSharedObject.h"

#include "net/ServiceReponse.h"

std::int32_t FromSharedObject::PaseDatas(const platform::Json& jsonobject) {
    std::int32_t code = 0;
    ServiceReponse::Ouvrir(jsonobject, "shared_objects", "x", false, code);
    return code;
}
