/*
 * Takes the new gem, money and token balances from the "maj" object of a "validerBonus" reply,
 * queuing them first and writing them together at the end.
 */
#include "net/FromDailyBonus.h"

#include "foundation/EcrituresDifferees.h"
#include "foundation/ExtensionsDico.h"
#include "foundation/TypeFromServer.h"
#include "net/ModelJoueur.h"
#include "net/ServiceReponse.h"
#include "platform/JsonAccess.h"

using platform::Json;
using Utilities::EcrituresDifferees;
using Utilities::ExtensionsDico;
using Utilities::TypeFromServer;

std::int32_t FromDailyBonus::PaseDatas(const Json& jsonobject) {
    std::int32_t code = 0;
    const Json* s = ServiceReponse::Ouvrir(jsonobject, "validerBonus", "xml", false, code);
    if (!s) return code;
    EcrituresDifferees w;
    const Json* maj = ExtensionsDico::GetDictionary(s, "maj");
    w.Entier(maj, "gem", ModelJoueur::NbGems);
    w.Entier(maj, "fric", ModelJoueur::Tirelire);
    // GetInt runs while the lambda is being built, so the conversion is done before Appliquer
    // writes; an absent "jetons" keeps the present count.
    if (const Json* v = platform::jsonMember(maj, "jetons"))
        w.Ajouter([n = TypeFromServer::GetInt(v)] { ModelJoueur::Jetons = n; });
    w.Appliquer();
    return 0;
}
