/*
 * Routes the reply through ServiceReponse::Transmettre, with ModelMessages::LireGetMessages as the
 * reader, and returns its code.
 */
#include "home/FromGetMessages.h"

#include "home/ModelMessages.h"
#include "net/ServiceReponse.h"

std::int32_t FromGetMessages::PaseDatas(const platform::Json& jsonobject) {
    return ServiceReponse::Transmettre(jsonobject, "messages", "xml_id", true, &ModelMessages::LireGetMessages);
}
