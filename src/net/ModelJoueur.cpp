/*
 * Holds the player's account values and fills them from two server objects, the login reply and
 * the profile. The Lire readers assign nothing directly: they convert each value while queuing its
 * write, and the code that owns the queue applies it. FromLogin and FromProfil hand these readers
 * to EcrituresDifferees::Prendre, for callers without a queue of their own. An absent field mostly
 * queues nothing, so the value already held stays.
 */
#include "net/ModelJoueur.h"

#include <array>

#include "foundation/ExtensionsDico.h"
#include "foundation/TypeFromServer.h"
#include "platform/Log.h"
#include "platform/JsonAccess.h"

using platform::Json;
using Utilities::EcrituresDifferees;
using Utilities::ExtensionsDico;
using Utilities::TypeFromServer;

std::string ModelJoueur::UID;
std::string ModelJoueur::SocialPlatform_ID;
std::string ModelJoueur::IDFB;
std::string ModelJoueur::LangFB = "en";
std::int32_t ModelJoueur::IDJoueur = 0;
std::string ModelJoueur::Langue;

// The comparison is exact: "fr" passes, while "FR", "fr-FR" and an empty text do not.
bool ModelJoueur::EstLangueDuJeu(std::string_view langue) {
    static constexpr std::array<std::string_view, 4> kLangues{"fr", "en", "de", "it"};
    for (auto l : kLangues)
        if (l == langue) return true;
    return false;
}

// Puts account values back to their defaults before another account is used. Langue is not
// touched, so the texts keep their language across the change.
void ModelJoueur::Init() {
    UID.clear();
    SocialPlatform_ID.clear();
    NewMail = 0;
    IsFBuser = false;
    IDFB.clear();
    LangFB = "en";
    IDJoueur = 0;
    Devise = "USD";
    TauxChange = 1;
    NbGems = 0;
    Tirelire = 0;
    PtsFidelite = 0;
    IDPX = 0;
    IDPSX = "N/A";
    AccesCaverne = 0;
    // Account values too: the next account must not inherit them.
    type_acces_vip = 0;
    JoursVisite = 0;
}

namespace {

std::string texteStrict(const Json& v, std::string_view key) { return EcrituresDifferees::TexteStrict(v, key); }

// A flag sent as a JSON boolean (numbers and numeric texts read leniently).
bool drapeau(const Json& v) { return TypeFromServer::GetInt(v) != 0; }

}  // namespace

// Each object and nearly every field is optional, and is tested before its write is queued. The
// language write is queued ahead of the final ChargeTextes call, which reads Langue only when it
// runs and so loads the texts of the language just received.
void ModelJoueur::LireLogin(const Json& login, EcrituresDifferees& w) {
    if (const Json* info = ExtensionsDico::GetDictionary(&login, "info_joueur")) {
        if (const Json* t = ExtensionsDico::GetDictionary(info, "tirelire")) {
            // The text is converted here, during the reading, and the lambda only carries the
            // finished copy.
            if (const Json* v = platform::jsonMember(t, "devise")) w.Ajouter([s = texteStrict(*v, "devise")] { Devise = s; });
            if (const Json* v = platform::jsonMember(t, "taux")) w.Ajouter([f = TypeFromServer::GetFloat(v)] { TauxChange = f; });
            if (const Json* v = platform::jsonMember(t, "montant_usd"))
                w.Ajouter([n = TypeFromServer::GetInt(v)] { Tirelire = n; });
        }
        if (const Json* id = ExtensionsDico::GetDictionary(info, "id")) {
            if (const Json* v = platform::jsonMember(id, "idj")) w.Ajouter([n = TypeFromServer::GetInt(v)] { IDJoueur = n; });
            if (const Json* v = platform::jsonMember(id, "lang")) {
                std::string lang = texteStrict(*v, "lang");
                // An unknown language drops just this field; the rest of the login is still taken
                // and the present language stays in force.
                if (EstLangueDuJeu(lang)) w.Ajouter([lang] { Langue = lang; });
                else platform::logLine(platform::LogLevel::Warning, "[ModelJoueur] ignored a language that is not the game's");
            }
            // Any number other than 0 counts as true.
            if (const Json* v = platform::jsonMember(id, "isFBuser")) w.Ajouter([b = drapeau(*v)] { IsFBuser = b; });
        }
        if (const Json* c = ExtensionsDico::GetDictionary(info, "consommable")) {
            if (const Json* v = platform::jsonMember(c, "gem")) w.Ajouter([n = TypeFromServer::GetInt(v)] { NbGems = n; });
            if (const Json* v = platform::jsonMember(c, "pts_fidelite"))
                w.Ajouter([n = TypeFromServer::GetInt(v)] { PtsFidelite = n; });
            if (const Json* v = platform::jsonMember(c, "jetons"))
                w.Ajouter([n = TypeFromServer::GetInt(v)] { Jetons = n; });
            if (const Json* v = platform::jsonMember(c, "max_jetons"))
                w.Ajouter([n = TypeFromServer::GetInt(v)] { MaxJetons = n; });
        }
        if (const Json* c = ExtensionsDico::GetDictionary(info, "commercial")) {
            if (const Json* v = platform::jsonMember(c, "idpx")) w.Ajouter([n = TypeFromServer::GetInt(v)] { IDPX = n; });
            if (const Json* v = platform::jsonMember(c, "idpsx")) w.Ajouter([s = texteStrict(*v, "idpsx")] { IDPSX = s; });
            // Unlike its neighbours this one is written even when absent: a "commercial" object
            // without "jours_visites" sets the count to 0.
            w.Ajouter([n = ExtensionsDico::GetInt(c, "jours_visites", 0)] { JoursVisite = n; });
        }
    }
    if (const Json* b = ExtensionsDico::GetDictionary(&login, "boutons")) {
        if (const Json* v = platform::jsonMember(b, "bouton_caverne"))
            w.Ajouter([n = TypeFromServer::GetInt(v)] { AccesCaverne = n; });
        // Reduced to 1 or 0, so a 5 from the server is stored as 1.
        if (const Json* v = platform::jsonMember(b, "message_clignote"))
            w.Ajouter([n = drapeau(*v) ? 1 : 0] { NewMail = n; });
        // Also written when absent: a "boutons" object without "vip" sets the type back to 0.
        w.Ajouter([n = ExtensionsDico::GetInt(b, "vip", 0)] { type_acces_vip = n; });
    }
    // Always, even without either object: the texts of the language in force.
    w.Ajouter([] { ChargeTextes(Langue); });
}

// Passes the reader itself, so this entry and a caller that uses LireLogin directly read the same
// fields in the same way.
void ModelJoueur::FromLogin(const platform::Json& login) { Utilities::EcrituresDifferees::Prendre(login, &LireLogin); }

// The values sit under "joueur", then "maj"; without that inner object nothing is queued.
void ModelJoueur::LireProfil(const Json& profil, EcrituresDifferees& w) {
    const Json* joueur = ExtensionsDico::GetDictionary(&profil, "joueur");
    const Json* maj = ExtensionsDico::GetDictionary(joueur, "maj");
    if (!maj) return;
    // Presence is tested first, so the default of 0 is not written for an absent rate. A "maj"
    // holding only "cav" at 2 therefore changes AccesCaverne and leaves the rate, currency and
    // money alone.
    if (platform::jsonMember(maj, "tc")) w.Ajouter([f = ExtensionsDico::GetFloat(maj, "tc", 0.f)] { TauxChange = f; });
    if (const Json* v = platform::jsonMember(maj, "d")) w.Ajouter([s = texteStrict(*v, "d")] { Devise = s; });
    if (platform::jsonMember(maj, "tirelire_new"))
        w.Ajouter([n = ExtensionsDico::GetInt(maj, "tirelire_new", 0)] { Tirelire = n; });
    if (platform::jsonMember(maj, "cav")) w.Ajouter([n = ExtensionsDico::GetInt(maj, "cav", 0)] { AccesCaverne = n; });
}

// The profile's counterpart of FromLogin, with LireProfil as the reader.
void ModelJoueur::FromProfil(const platform::Json& profil) { Utilities::EcrituresDifferees::Prendre(profil, &LireProfil); }
