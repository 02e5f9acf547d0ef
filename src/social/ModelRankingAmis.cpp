/*
 * Reads a friends entry by letting the world entry fill the shared fields first, then adding the
 * reactivation flag or marking the placeholder.
 */
#include "social/ModelRankingAmis.h"

#include "foundation/TypeFromServer.h"
#include "platform/JsonAccess.h"

void ModelRankingAmis::FromObject(const platform::Json* o) {
    ModelRankingClassement::FromObject(o);
    if (!platform::jsonObject(o)) {
        inactif_ok = false;
        is_fake = true;
        return;
    }
    if (auto n = Utilities::TypeFromServer::TryGetInt(platform::jsonMember(o, "bouton"))) inactif_ok = *n != 0;
}
