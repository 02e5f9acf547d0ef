#include "social/ModelRankingGagnant.h"

#include "foundation/ExtensionsDico.h"
#include "foundation/TypeFromServer.h"
#include "platform/JsonAccess.h"

using Utilities::TypeFromServer;

void ModelRankingGagnant::FromObject(const platform::Json* o) {
    if (!platform::jsonObject(o)) {
        idj = 0;
        idfb = "123";
        gain = 0;
        heure = 0;
        rang = 1;
        return;
    }
    if (const auto* v = platform::jsonMember(o, "idj")) idj = TypeFromServer::GetInt(v);
    if (const auto* v = platform::jsonMember(o, "idfb")) idfb = Utilities::ExtensionsDico::TextOf(*v);
    if (const auto* v = platform::jsonMember(o, "cagnotte")) gain = TypeFromServer::GetInt(v);
    if (const auto* v = platform::jsonMember(o, "heure")) heure = TypeFromServer::GetInt(v);
    if (const auto* v = platform::jsonMember(o, "rang")) rang = TypeFromServer::GetInt(v);
}
