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
    if (const auto* v = platform::jsonMember(o, "bouton")) inactif_ok = Utilities::TypeFromServer::GetInt(v) != 0;
}
