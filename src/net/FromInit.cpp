/*
 * Takes the start-up settings from the "ij" section: clock, store page, login switches, language,
 * session and address table. Simple values are converted and queued as they are read, while
 * ParamServeur takes the address table directly. The queue is applied only after that table has
 * been accepted, so a refused table leaves the queued values unwritten.
 */
#include "net/FromInit.h"

#include <string>

#include "foundation/EcrituresDifferees.h"
#include "foundation/ExtensionsDico.h"
#include "foundation/TypeFromServer.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/PHP_Base.h"
#include "net/ParamServeur.h"
#include "net/ServiceReponse.h"
#include "platform/Log.h"
#include "platform/JsonAccess.h"

using platform::Json;
using Utilities::EcrituresDifferees;
using Utilities::ExtensionsDico;
using Utilities::TypeFromServer;

std::int32_t FromInit::PaseDatas(const Json& jsonobject) {
    std::int32_t code = 0;
    const Json* s = ServiceReponse::Ouvrir(jsonobject, "ij", "x", true, code);
    if (!s) return code;
    EcrituresDifferees w;
    if (const Json* v = platform::jsonMember(s, "ts"))
        w.Ajouter([t = TypeFromServer::GetInt(v)] { ModelPrincipal::SetHeureServeur(t); });
    w.Entier(s, "uid", ModelPrincipal::UID_ADD);
    if (const Json* v = platform::jsonMember(s, "url_google"))
        w.Ajouter([u = ExtensionsDico::TextOf(*v)] { ModelPrincipal::url_google_store = u; });
    // Only 1 turns the switch on, so 0 or 2 turns it off; an absent field leaves it as it was.
    if (const Json* v = platform::jsonMember(s, "force_login_v1"))
        w.Ajouter([b = TypeFromServer::GetInt(v) == 1] { ModelPrincipal::force_login_v1 = b; });
    if (const Json* v = platform::jsonMember(s, "force_login_v2"))
        w.Ajouter([b = TypeFromServer::GetInt(v) == 1] { ModelPrincipal::force_login_v2 = b; });
    // A value that is not text is passed over without a warning, and the present language stays.
    if (const Json* v = platform::jsonMember(s, "la"); v && v->is_string()) {
        // The language becomes part of file and page addresses: only the game's own.
        const std::string la = v->get<std::string>();
        if (ModelJoueur::EstLangueDuJeu(la)) w.Ajouter([la] { ModelJoueur::Langue = la; });
        else platform::logLine(platform::LogLevel::Warning, "[FromInit] ignored a language that is not the game's");
    }
    // The token is copied into the lambda; a reply without a text token keeps the session already
    // held.
    if (const Json* v = platform::jsonMember(s, "session"); v && v->is_string())
        w.Ajouter([t = v->get<std::string>()] { PHP_Base::static_session = t; });

    // The address table reads and checks itself whole; a table that does not
    // read would leave the game posting to the wrong places.
    if (const Json* urls = ExtensionsDico::GetDictionary(s, "v"); urls && !ParamServeur::Init(*urls))
        return ModelPrincipal::RETOUR_ACTION_NON_VALIDE;
    // This must stay after ParamServeur::Init: applied earlier, the clock, language and session
    // would change even when the table is refused.
    w.Appliquer();
    return 0;
}
