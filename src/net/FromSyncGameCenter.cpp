/*
 * Checks the reply's status and id itself, without ServiceReponse, then copies four numbers into
 * statics that stay set until the next accepted reply or a Reset.
 */
#include "net/FromSyncGameCenter.h"

#include "foundation/ExtensionsDico.h"
#include "foundation/TypeFromServer.h"
#include "net/ModelPrincipal.h"
#include "platform/JsonAccess.h"

using platform::Json;
using Utilities::ExtensionsDico;

std::int32_t FromSyncGameCenter::PaseDatas(const Json& jsonobject) {
    const Json* st = platform::jsonMember(&jsonobject, "status");
    if (!st || !st->is_string() || st->get<std::string>() != "OK")
        return static_cast<std::int32_t>(RetourServeur::JSON_DATA_ERROR);
    const Json* id = platform::jsonMember(&jsonobject, "xml_id");
    if (!id) return ModelPrincipal::RETOUR_ACTION_NON_VALIDE;
    // The id is stored before the section is looked up, so a reply without "sync_game_center"
    // still updates it.
    ModelPrincipal::xml_id = Utilities::TypeFromServer::GetInt(id);
    const Json* s = ExtensionsDico::GetDictionary(&jsonobject, "sync_game_center");
    if (!s) return ModelPrincipal::RETOUR_ACTION_NON_VALIDE;
    // An absent number reads as 0. All four are read before the first is stored, so the statics
    // change as one set.
    const std::int32_t a = ExtensionsDico::GetInt(s, "action", 0);
    const std::int32_t no = ExtensionsDico::GetInt(s, "no_joueur_sync", 0);
    const std::int32_t t = ExtensionsDico::GetInt(s, "tirelire_sync", 0);
    const std::int32_t g = ExtensionsDico::GetInt(s, "gem_sync", 0);
    action = a;
    no_joueur_sync = no;
    tirelire_joueur_sync = t;
    gem_joueur_sync = g;
    return 0;
}

void FromSyncGameCenter::Reset() { action = no_joueur_sync = tirelire_joueur_sync = gem_joueur_sync = 0; }
