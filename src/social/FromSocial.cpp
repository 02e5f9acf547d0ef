/*
 * Passes the social reply to ModelSocial::LireServiceSocial through the shared opener and returns
 * its code.
 */
#include "social/FromSocial.h"

#include "social/ModelSocial.h"
#include "net/ServiceReponse.h"

std::int32_t FromSocial::PaseDatas(const platform::Json& jsonobject) {
    return ServiceReponse::Transmettre(jsonobject, "service_jackpot", "xml_id", true, &ModelSocial::LireServiceSocial);
}
