/*
 * Fills a ranking entry from a JSON object, or turns it into the placeholder when there is none.
 * The records of the world and friends rankings both go through here.
 */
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
    // A row is shown, never refused: a value it cannot read leaves its field as it was.
    if (auto n = TypeFromServer::TryGetInt(platform::jsonMember(o, "idj"))) idj = *n;
    if (auto n = TypeFromServer::TryGetInt(platform::jsonMember(o, "rank"))) rank = *n;
    if (auto t = ExtensionsDico::TryText(platform::jsonMember(o, "idfb"))) idfb = std::move(*t);
    if (auto n = TypeFromServer::TryGetInt(platform::jsonMember(o, "cup"))) record = *n;
    if (auto n = TypeFromServer::TryGetInt(platform::jsonMember(o, "heure"))) heure = *n;
    if (auto t = ExtensionsDico::TryText(platform::jsonMember(o, "couleur"))) couleur = std::move(*t);
    // Computed last because it needs the idj just read. It is stored and not recomputed, so
    // ModelJoueur::IDJoueur must be known before the ranking is read.
    isMoi = idj == ModelJoueur::IDJoueur;
}
