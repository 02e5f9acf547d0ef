/*
 * Reads the share reply in two stages: values are converted and queued first, then Appliquer
 * writes them together.
 */
#include "social/FromFBFeed.h"

#include "foundation/EcrituresDifferees.h"
#include "foundation/ExtensionsDico.h"
#include "foundation/TypeFromServer.h"
#include "net/ServiceReponse.h"
#include "social/ModelFBFeed.h"
#include "social/ModelSocial.h"
#include "platform/JsonAccess.h"

using platform::Json;
using Utilities::EcrituresDifferees;
using Utilities::ExtensionsDico;
using Utilities::TypeFromServer;

std::int32_t FromFBFeed::PaseDatas(const Json& jsonobject) {
    std::int32_t code = 0;
    const Json* s = ServiceReponse::Ouvrir(jsonobject, "feed", "x", true, code);
    if (!s) return code;
    EcrituresDifferees w;
    w.Entier(s, "gain_jeton", ModelFBFeed::gain_jetons);
    // The conversion runs while the lambda is built, so a failure there comes before any write.
    // Without this field the token count stays as it was.
    if (const Json* v = platform::jsonMember(s, "total_jeton"))
        w.Ajouter([n = TypeFromServer::GetInt(v)] { ModelSocial::SetNbJetons(n); });
    w.Appliquer();
    return 0;
}
