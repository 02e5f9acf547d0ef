/*
 * Reads one level row from a JSON object; a number that cannot be read leaves its field at 0.
 */
#include "social/ModelGainCoupe.h"

#include "foundation/TypeFromServer.h"
#include "platform/JsonAccess.h"

ModelGainCoupe::ModelGainCoupe(const platform::Json& o) {
    if (auto n = Utilities::TypeFromServer::TryGetInt(platform::jsonMember(&o, "niv"))) niv = *n;
    if (auto n = Utilities::TypeFromServer::TryGetInt(platform::jsonMember(&o, "coupes"))) coupes = *n;
}
