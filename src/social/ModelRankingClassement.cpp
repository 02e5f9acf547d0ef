#include "social/ModelRankingClassement.h"

#include "foundation/ExtensionsDico.h"
#include "foundation/TypeFromServer.h"
#include "net/ModelJoueur.h"
#include "platform/JsonAccess.h"

using Utilities::ExtensionsDico;
using Utilities::TypeFromServer;

void ModelRankingClassement::FromObject(const platform::Json* o) {
    if (!platform::jsonObject(o)) {
        idj = 0;
        rank = 999;
        idfb = "123";
        record = 0;
        heure = 0;
        isMoi = false;
        couleur = "gris";
        return;
    }
    if (const auto* v = platform::jsonMember(o, "idj")) idj = TypeFromServer::GetInt(v);
    if (const auto* v = platform::jsonMember(o, "rank")) rank = TypeFromServer::GetInt(v);
    if (const auto* v = platform::jsonMember(o, "idfb")) idfb = ExtensionsDico::TextOf(*v);
    if (const auto* v = platform::jsonMember(o, "cup")) record = TypeFromServer::GetInt(v);
    if (const auto* v = platform::jsonMember(o, "heure")) heure = TypeFromServer::GetInt(v);
    if (const auto* v = platform::jsonMember(o, "couleur")) couleur = ExtensionsDico::TextOf(*v);
    isMoi = idj == ModelJoueur::IDJoueur;
}
