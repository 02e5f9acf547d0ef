/*
 * Fills a past winner from a JSON object, or with fixed placeholder values when there is none.
 */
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
        // The placeholder takes first place, whereas a default-built entry has rank 0, outside the
        // 1 to 3 range.
        rang = 1;
        return;
    }
    // A value it cannot read leaves its field as it was.
    if (auto n = TypeFromServer::TryGetInt(platform::jsonMember(o, "idj"))) idj = *n;
    if (auto t = Utilities::ExtensionsDico::TryText(platform::jsonMember(o, "idfb"))) idfb = std::move(*t);
    // The same key names the current jackpot in the contest parameters; here it is the amount this
    // winner received.
    if (auto n = TypeFromServer::TryGetInt(platform::jsonMember(o, "cagnotte"))) gain = *n;
    if (auto n = TypeFromServer::TryGetInt(platform::jsonMember(o, "heure"))) heure = *n;
    if (auto n = TypeFromServer::TryGetInt(platform::jsonMember(o, "rang"))) rang = *n;
}
