/*
 * Replaces the money, loyalty points and gems with the balances in the "j" object of a "u" reply.
 */
#include "net/FromUpdatePayments.h"

#include "foundation/EcrituresDifferees.h"
#include "foundation/ExtensionsDico.h"
#include "net/ModelJoueur.h"
#include "net/ServiceReponse.h"

using platform::Json;
using Utilities::EcrituresDifferees;
using Utilities::ExtensionsDico;

std::int32_t FromUpdatePayments::PaseDatas(const Json& jsonobject) {
    std::int32_t code = 0;
    const Json* s = ServiceReponse::Ouvrir(jsonobject, "u", "x", true, code);
    if (!s) return code;
    EcrituresDifferees w;
    if (const Json* j = ExtensionsDico::GetDictionary(s, "j")) {
        // The three balances are read first and written by one lambda; a field absent from "j"
        // becomes 0. Without "j" nothing is queued and the present balances stay.
        w.Ajouter([t = ExtensionsDico::GetInt(j, "t", 0), fid = ExtensionsDico::GetInt(j, "fid", 0),
                   gems = ExtensionsDico::GetInt(j, "gems", 0)] {
            ModelJoueur::Tirelire = t;
            ModelJoueur::PtsFidelite = fid;
            ModelJoueur::NbGems = gems;
        });
    }
    w.Appliquer();
    return 0;
}
