/*
 * Reads the login reply into one queue of writes and applies it at the end. This method reads the
 * status, switches, state codes and daily bonus itself, then passes the same section and queue to
 * ModelJoueur and to the parts registered with ReplyReaders. They all share the queue, so their
 * writes take place in the single Appliquer call.
 */
#include "net/FromLogin.h"

#include "foundation/EcrituresDifferees.h"
#include "foundation/ExtensionsDico.h"
#include "foundation/TypeFromServer.h"
#include "match3/model/ModelPartieMatch3.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/ReplyReaders.h"
#include "net/ServiceReponse.h"
#include "net/SharedObjects.h"
#include "platform/JsonAccess.h"

using platform::Json;
using Utilities::EcrituresDifferees;
using Utilities::ExtensionsDico;
using Utilities::TypeFromServer;

std::int32_t FromLogin::PaseDatas(const Json& jsonobject) {
    std::int32_t code = 0;
    const Json* s = ServiceReponse::Ouvrir(jsonobject, "login", "xml_id", true, code);
    if (!s) return code;
    EcrituresDifferees w;

    // The flag is only ever raised here; a login with another status does not lower it.
    if (const Json* v = platform::jsonMember(s, "status"); v && v->is_string() && v->get<std::string>() == "idj_invalide")
        w.Ajouter([] { must_reset_and_relog = true; });
    // Shown amounts only: an unreadable one reads as its default rather than refusing the login.
    const auto montant = [](const Json* o, const char* key, std::int32_t def) {
        return TypeFromServer::TryGetInt(platform::jsonMember(o, key)).value_or(def);
    };
    // Queued even when the field is absent, so the amount then goes back to 1.
    w.Ajouter([n = montant(s, "gem_par_video", 1)] { ModelPartieMatch3::GemParVideo = n; });
    // Switches: anything but 1, an unreadable value included, reads as off.
    if (const Json* v = platform::jsonMember(s, "popup_autorisation_notif"))
        w.Ajouter([b = TypeFromServer::TryGetInt(v) == 1] { ModelPrincipal::must_show_popup_notif = b; });
    if (const Json* v = platform::jsonMember(s, "ad"))
        w.Ajouter([b = TypeFromServer::TryGetInt(v) == 1] { ModelPrincipal::mode_review = b; });
    if (const Json* etat = ExtensionsDico::GetDictionary(s, "etat")) w.Entier(etat, "jeu", ModelPrincipal::EtatJeu);
    w.Entier(s, "etat_joueur", ModelPrincipal::EtatJoueur);

    // Stays empty when the reply has no bonus object. With only "gems" at 5 it becomes 5, 0, 0.
    std::optional<BonusDuJour> bonus;
    if (const Json* b = ExtensionsDico::GetDictionary(s, "bonus_du_jour"))
        bonus = BonusDuJour{montant(b, "gems", 0), montant(b, "tirelire", 0), montant(b, "jetons", 0)};
    // Queued in either case, so a login without a bonus clears the one left by an earlier login.
    w.Ajouter([bonus] { ModelPrincipal::bonus_du_jour = bonus; });

    ModelJoueur::LireLogin(*s, w);

    if (const Json* shared = ExtensionsDico::GetDictionary(s, "shared")) {
        // The lambda holds its own copy of the object, so it does not depend on the reply staying
        // alive.
        w.Ajouter([sh = *shared] { SharedObjects::FromLogin(sh); });
    }
    // The features' own parts, the sound switches after the preferences.
    ReplyReaders::ReadParts(ReplyReaders::Part::Login_Notifs, ReplyReaders::Part::Login_Sons, *s, w);

    w.Appliquer();
    return 0;
}
