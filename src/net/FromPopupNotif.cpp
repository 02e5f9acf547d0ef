/*
 * Opens the "fonctions_notif" reply through Ouvrir and returns the resulting code, reading no
 * field itself.
 */
#include "net/FromPopupNotif.h"

#include "net/ServiceReponse.h"

std::int32_t FromPopupNotif::PaseDatas(const platform::Json& jsonobject) {
    std::int32_t code = 0;
    ServiceReponse::Ouvrir(jsonobject, "fonctions_notif", "xml_id", true, code);
    return code;
}
