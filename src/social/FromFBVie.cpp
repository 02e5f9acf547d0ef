/*
 * Reads the lives reply into the invite filter and the share offer, writing both models only after
 * every field has been read.
 */
#include "social/FromFBVie.h"

#include "foundation/ConversionError.h"
#include "foundation/EcrituresDifferees.h"
#include "foundation/ExtensionsDico.h"
#include "net/ServiceReponse.h"
#include "social/ModelFB.h"
#include "social/ModelSocial.h"
#include "platform/JsonAccess.h"

using platform::Json;
using Utilities::EcrituresDifferees;
using Utilities::ExtensionsDico;

std::int32_t FromFBVie::PaseDatas(const Json& jsonobject) {
    std::int32_t code = 0;
    const Json* s = ServiceReponse::Ouvrir(jsonobject, "service_vie", "xml_id", true, code);
    if (!s) return code;
    EcrituresDifferees w;
    // Without a "filtre" the previous filter is kept.
    if (const Json* f = platform::jsonMember(s, "filtre")) {
        if (!f->is_array()) throw Utilities::ConversionError("filtre is not a list");
        w.Ajouter([v = EcrituresDifferees::Textes(*f)] { ModelFB::inviteFilter = v; });
    }
    // The offer needs both fields: "feed" with "nb_cadeaux" at 5 stores 5, while either one alone
    // stores -1, which stays distinct from an offer of 0.
    if (platform::jsonMember(s, "feed") && platform::jsonMember(s, "nb_cadeaux"))
        w.Ajouter([n = ExtensionsDico::GetInt(s, "nb_cadeaux", 0)] { ModelSocial::feed_social = n; });
    else
        w.Ajouter([] { ModelSocial::feed_social = -1; });
    w.Appliquer();
    return 0;
}
