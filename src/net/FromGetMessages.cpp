/*
 * Opens the "messages" section, lets ModelMessages queue what it reads, then applies it; a section
 * that does not open returns Ouvrir's code before anything is queued.
 */
#include "net/FromGetMessages.h"

#include "foundation/EcrituresDifferees.h"
#include "home/ModelMessages.h"
#include "net/ServiceReponse.h"

using platform::Json;
using Utilities::EcrituresDifferees;

std::int32_t FromGetMessages::PaseDatas(const Json& jsonobject) {
    std::int32_t code = 0;
    const Json* s = ServiceReponse::Ouvrir(jsonobject, "messages", "xml_id", true, code);
    if (!s) return code;
    EcrituresDifferees w;
    ModelMessages::LireGetMessages(*s, w);
    w.Appliquer();
    return 0;
}
