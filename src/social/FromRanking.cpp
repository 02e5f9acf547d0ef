/*
 * Passes the ranking reply to ModelRanking::LireRanking through the shared opener and returns its
 * code.
 */
#include "social/FromRanking.h"

#include "social/ModelRanking.h"
#include "net/ServiceReponse.h"

std::int32_t FromRanking::PaseDatas(const platform::Json& jsonobject) {
    return ServiceReponse::Transmettre(jsonobject, "service_classement_m3_v3", "xml_id", true, &ModelRanking::LireRanking);
}
