/*
 * Reads the language out of a "changer_lang" reply and queues it for ModelJoueur, applying the
 * queue once the reading is done.
 */
#include "net/FromChangeLangue.h"

#include <string>

#include "foundation/EcrituresDifferees.h"
#include "foundation/ExtensionsDico.h"
#include "net/ModelJoueur.h"
#include "net/ServiceReponse.h"
#include "platform/Log.h"
#include "platform/JsonAccess.h"

using platform::Json;
using Utilities::EcrituresDifferees;
using Utilities::ExtensionsDico;

std::int32_t FromChangeLangue::PaseDatas(const Json& jsonobject) {
    std::int32_t code = 0;
    // A null section means the reply was not accepted, and code then holds the result to return.
    const Json* s = ServiceReponse::Ouvrir(jsonobject, "changer_lang", "xml_id", false, code);
    if (!s) return code;
    EcrituresDifferees w;
    if (const Json* v = platform::jsonMember(s, "lang")) {
        std::string lang = EcrituresDifferees::TexteStrict(*v, "lang");
        // The language becomes part of file and page addresses: only the game's own.
        if (ModelJoueur::EstLangueDuJeu(lang)) w.Ajouter([lang] { ModelJoueur::Langue = lang; });
        else platform::logLine(platform::LogLevel::Warning, "[FromChangeLangue] ignored a language that is not the game's");
    }
    // An ignored or absent language leaves the queue empty, and the reply still counts as a
    // success.
    w.Appliquer();
    return 0;
}
