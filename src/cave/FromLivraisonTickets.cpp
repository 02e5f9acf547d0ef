/*
 * Hands the "ticket" reply to ModelPreCaverne::LireService through ServiceReponse::Transmettre and
 * returns its code.
 */
#include "cave/FromLivraisonTickets.h"

#include "cave/ModelPreCaverne.h"
#include "net/ServiceReponse.h"

std::int32_t FromLivraisonTickets::PaseDatas(const platform::Json& jsonobject) {
    return ServiceReponse::Transmettre(jsonobject, "ticket", "x", false, &ModelPreCaverne::LireService);
}
