/*
 * Reads one loyalty offer from its JSON object; an absent key leaves 0, and the server's "gem"
 * goes into gems.
 */
#include "shop/ModelOffreFidelite.h"

#include "foundation/TypeFromServer.h"
#include "platform/JsonAccess.h"

ModelOffreFidelite ModelOffreFidelite::FromObject(const platform::Json& o) {
    ModelOffreFidelite r;
    if (const auto* v = platform::jsonMember(&o, "points")) r.points = Utilities::TypeFromServer::GetInt(v);
    if (const auto* v = platform::jsonMember(&o, "gem")) r.gems = Utilities::TypeFromServer::GetInt(v);
    return r;
}
