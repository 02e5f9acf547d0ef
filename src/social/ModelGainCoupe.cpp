#include "social/ModelGainCoupe.h"

#include "foundation/TypeFromServer.h"
#include "platform/JsonAccess.h"

ModelGainCoupe::ModelGainCoupe(const platform::Json& o) {
    if (const auto* v = platform::jsonMember(&o, "niv")) niv = Utilities::TypeFromServer::GetInt(v);
    if (const auto* v = platform::jsonMember(&o, "coupes")) coupes = Utilities::TypeFromServer::GetInt(v);
}
