/*
 * Reads the account-link reply and stores its verdict for FacebookController, queuing the write
 * until the reading is done; an unopened reply returns its code and changes nothing.
 */
#include "social/FromConnectFBMobile.h"

#include "foundation/EcrituresDifferees.h"
#include "net/ServiceReponse.h"
#include "social/ModelFB.h"

using platform::Json;
using Utilities::EcrituresDifferees;

std::int32_t FromConnectFBMobile::PaseDatas(const Json& jsonobject) {
    std::int32_t code = 0;
    const Json* s = ServiceReponse::Ouvrir(jsonobject, "link_account_tavra", "xml_id", true, code, {"action"});
    if (!s) return code;
    EcrituresDifferees w;
    w.Entier(s, "action", ModelFB::cas_connection);
    w.Appliquer();
    return 0;
}
