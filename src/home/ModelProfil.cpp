/*
 * Keeps the player's profile in static fields fed from three sources: the login, the profile reply
 * and the profile web page. Readers convert the JSON first and queue small writes, so the fields
 * change only when the queue is applied. Two kinds of write exist: those that run even for a
 * missing key, resetting the field, and those queued only when the key is readable. Which one a
 * block uses decides whether absence means "empty" or "unchanged".
 */
#include "home/ModelProfil.h"

#include <chrono>

#include "foundation/ConversionError.h"
#include "foundation/ExtensionsDico.h"
#include "foundation/Logger.h"
#include "foundation/TypeFromServer.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "platform/DeviceServices.h"
#include "platform/JsonAccess.h"

using platform::Json;
using Utilities::EcrituresDifferees;
using Utilities::ExtensionsDico;

namespace {

// The profile's fields are shown and edited, never played on: a value of
// another kind reads as an absent one, so no login or reply is refused for it.
std::string texte(const Json* o, const char* key) {
    return ExtensionsDico::TryText(platform::jsonMember(o, key)).value_or(std::string());
}
std::int32_t entier(const Json* o, const char* key, std::int32_t def) {
    return Utilities::TypeFromServer::TryGetInt(platform::jsonMember(o, key)).value_or(def);
}
// The value is converted now and copied into the write, but the target is held by reference, so it
// must outlive the queue; the callers pass static fields. A missing key writes an empty text.
void toujoursTexte(EcrituresDifferees& w, const Json* o, const char* key, std::string& cible) {
    w.Ajouter([&cible, v = texte(o, key)] { cible = v; });
}
void toujoursEntier(EcrituresDifferees& w, const Json* o, const char* key, std::int32_t& cible) {
    w.Ajouter([&cible, v = entier(o, key, 0)] { cible = v; });
}
// A present field written when readable, passed over otherwise.
void texteSiLisible(EcrituresDifferees& w, const Json* o, const char* key, std::string& cible) {
    if (auto v = ExtensionsDico::TryText(platform::jsonMember(o, key))) w.Ajouter([&cible, v = *v] { cible = v; });
}
// Each part falls back alone: day and month to 1, the year to annee. A login without "dob" thus
// gives 1/1/1970, and a block with only "y" 1985 gives 1/1/1985.
void naissance(EcrituresDifferees& w, const Json* n, std::int32_t annee) {
    w.Ajouter([d = entier(n, "d", 1), m = entier(n, "m", 1), y = entier(n, "y", annee)] {
        ModelProfil::Naissance_J = d;
        ModelProfil::Naissance_M = m;
        ModelProfil::Naissance_A = y;
    });
}
// "mail_sent" comes as a JSON boolean; a number or "true" text is taken too.
bool drapeau(const Json& v) {
    // Any number but 0 is true; among texts only "true" and "1" are, so "yes" or "TRUE" reads as
    // false.
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0;
    if (v.is_string()) return v.get<std::string>() == "true" || v.get<std::string>() == "1";
    return false;
}
// The present keys of a "maj" block that the reply and the web page share.
void majCommune(EcrituresDifferees& w, const Json* maj) {
    // Nothing here is reset by absence: a block with only "ville" changes the town and keeps the
    // rest. Both callers rely on this to send partial updates.
    texteSiLisible(w, maj, "nom", ModelProfil::Nom);
    texteSiLisible(w, maj, "prenom", ModelProfil::Prenom);
    texteSiLisible(w, maj, "email", ModelProfil::Email);
    texteSiLisible(w, maj, "adresse_1", ModelProfil::Adresse1);
    texteSiLisible(w, maj, "adresse_2", ModelProfil::Adresse2);
    texteSiLisible(w, maj, "cp", ModelProfil::CodePostal);
    texteSiLisible(w, maj, "ville", ModelProfil::Ville);
    w.EntierSiLisible(maj, "pays", ModelProfil::Pays);
    w.EntierSiLisible(maj, "pays_cp", ModelProfil::PaysCP);
    texteSiLisible(w, maj, "tel_fixe", ModelProfil::TelFixe);
    texteSiLisible(w, maj, "tel_mobile", ModelProfil::TelPortable);
    texteSiLisible(w, maj, "d", ModelJoueur::Devise);
    if (const Json* v = platform::jsonMember(maj, "tc")) {
        try {
            // GetFloat runs while the lambda is being built, so a bad value throws inside this try
            // and no write is queued. Converting inside the lambda body would move the throw to
            // the moment the writes are applied.
            w.Ajouter([f = Utilities::TypeFromServer::GetFloat(v)] { ModelJoueur::TauxChange = f; });
        } catch (const Utilities::ConversionError&) {
            Logger::LogWarning("[ModelProfil] tc unreadable");
        }
    }
    w.EntierSiLisible(maj, "genre", ModelProfil::Genre);
    w.EntierSiLisible(maj, "type", ModelProfil::typeEligible);
}

}  // namespace

// Callers must tell two misses apart: an empty text means that no list has been read yet, and no
// value means that the list does not know this id.
std::optional<std::string> ModelProfil::PaysName() {
    if (!PaysNames) return std::string();
    const auto it = PaysNames->find(Pays);
    if (it == PaysNames->end()) return std::nullopt;
    return it->second;
}

void ModelProfil::LireLogin(const Json& login, EcrituresDifferees& w) {
    const Json* p = ExtensionsDico::GetDictionary(&login, {"info_joueur", "profil"});
    // Without a profile block nothing is queued, so the previous fields stay. Once the block
    // exists, the keys below are written even when missing, which empties their fields.
    if (!p) return;
    toujoursTexte(w, p, "nom", Nom);
    toujoursTexte(w, p, "prenom", Prenom);
    naissance(w, ExtensionsDico::GetDictionary(p, "dob"), 1970);
    toujoursTexte(w, p, "ad1", Adresse1);
    toujoursTexte(w, p, "ad2", Adresse2);
    toujoursTexte(w, p, "zip", CodePostal);
    toujoursTexte(w, p, "ville", Ville);
    toujoursEntier(w, p, "pays", Pays);
    toujoursEntier(w, p, "sexe", Genre);
    toujoursEntier(w, p, "eligible", typeEligible);
    // Only 1 validates the profile; a missing key, 0 or 2 all write false.
    w.Ajouter([v = entier(p, "info_valide", 0) == 1] { profilValide = v; });
}

void ModelProfil::FromLogin(const Json& login) { EcrituresDifferees::Prendre(login, &LireLogin); }

// The blocks are independent and may come together. Several fields are written by both "maj" and
// "joueur", so keep the order in which they are queued.
void ModelProfil::LireProfil(const Json& profil, EcrituresDifferees& w) {
    if (const Json* maj = ExtensionsDico::GetDictionary(&profil, "maj")) {
        w.Ajouter([v = entier(maj, "bonus_recu", 0)] { BonusRecu = v; });
        w.Entier(maj, "cas", majCas);
        const Json* ms = platform::jsonMember(maj, "mail_sent");
        // Written for each "maj" block, absent key included, so a true left by an earlier reply
        // does not survive this one.
        w.Ajouter([v = ms && drapeau(*ms)] { mail_sent = v; });
        majCommune(w, maj);
        // Queued only when the birth block exists; otherwise the defaults would replace a known
        // date with 1/1/1.
        if (const Json* n = ExtensionsDico::GetDictionary(maj, "naissance")) naissance(w, n, 1);
        // The sense is inverted here: "pv" 0 means valid and 3 means not valid. An unreadable
        // value leaves the flag alone.
        if (auto pv = Utilities::TypeFromServer::TryGetInt(platform::jsonMember(maj, "pv")))
            w.Ajouter([v = *pv == 0] { profilValide = v; });
        w.Entier(maj, "cav", ModelJoueur::AccesCaverne);
        w.EntierSiLisible(maj, "tirelire_new", ModelJoueur::Tirelire);
        // These two names look swapped against "d" and "tc"; they are read as the
        // server sends them, and a value of another kind is passed over.
        if (const Json* v = platform::jsonMember(maj, "taux_de_change"); v && (v->is_string() || v->is_number()))
            w.Ajouter([t = ExtensionsDico::TextOf(*v)] { ModelJoueur::Devise = t; });
        // Feeds the same field as "tc" in majCommune and is queued after it. The conversion again
        // happens inside the try, so a bad value costs this one write only.
        if (const Json* v = platform::jsonMember(maj, "devise_new")) {
            try {
                w.Ajouter([f = Utilities::TypeFromServer::GetFloat(v)] { ModelJoueur::TauxChange = f; });
            } catch (const Utilities::ConversionError&) {
                Logger::LogWarning("[ModelProfil] devise_new unreadable");
            }
        }
    }
    if (const Json* j = ExtensionsDico::GetDictionary(&profil, "joueur")) {
        // Unlike in "maj", a key missing from this block empties its field, or sets it to 0 for a
        // number. "sw_eligible" below is the exception and keeps the old value.
        toujoursTexte(w, j, "imel", Email);
        toujoursTexte(w, j, "nom", Nom);
        toujoursTexte(w, j, "prenom", Prenom);
        toujoursTexte(w, j, "adresse_1", Adresse1);
        toujoursTexte(w, j, "adresse_2", Adresse2);
        toujoursTexte(w, j, "cp", CodePostal);
        toujoursTexte(w, j, "ville", Ville);
        toujoursEntier(w, j, "pays", Pays);
        toujoursEntier(w, j, "pays_cp", PaysCP);
        toujoursTexte(w, j, "tel_fixe", TelFixe);
        toujoursTexte(w, j, "tel_mobile", TelPortable);
        w.Ajouter([v = entier(j, "imel_valide", 0) == 1] { emailValide = v; });
        toujoursEntier(w, j, "genre", Genre);
        naissance(w, ExtensionsDico::GetDictionary(j, "naissance"), 1);
        toujoursEntier(w, j, "popupProfil", bonusProfil);
        w.EntierSiLisible(j, "sw_eligible", typeEligible);
    }
    if (const Json* l = ExtensionsDico::GetList(&profil, "liste_pays")) LirePays(*l, w);
}

void ModelProfil::FromProfil(const Json& profil) { EcrituresDifferees::Prendre(profil, &LireProfil); }

void ModelProfil::LirePays(const Json& liste, EcrituresDifferees& w) {
    // Countries keep their nested states in pays, while noms collects the names of all levels
    // flat, so PaysName can find a state by its id as well.
    std::vector<PaysProfil> pays;
    std::vector<std::pair<std::int32_t, std::string>> noms;
    for (const auto& e : liste)
        if (e.is_object()) pays.push_back(PaysProfil::FromDatas(e, noms));
    w.Ajouter([pays = std::move(pays), noms = std::move(noms)] {
        // Names are merged but the country list is replaced: an id absent from the new list keeps
        // its old name. When an id comes twice, the later name wins.
        if (!PaysNames) PaysNames.emplace();
        for (const auto& [id, nom] : noms) (*PaysNames)[id] = nom;
        listPays = pays;
    });
}

void ModelProfil::SetPays(const Json* liste) {
    if (!liste || !liste->is_array()) return;
    // A private queue applied at once, for a list that comes on its own. Nothing is written if
    // reading an item throws, since Appliquer is then not reached.
    EcrituresDifferees w;
    LirePays(*liste, w);
    w.Appliquer();
}

void ModelProfil::FromProfilHTMLValide(const Json& data) {
    const Json* maj = ExtensionsDico::GetDictionary(&data, "maj");
    if (!maj) return;
    EcrituresDifferees w;
    try {
        majCommune(w, maj);
        // Here the birth date is one number of seconds, not an object with day, month and year, so
        // only DOB changes. A present but unreadable value writes 0.
        if (platform::jsonMember(maj, "naissance"))
            w.Ajouter([s = entier(maj, "naissance", 0)] { DOB = s; });
    } catch (const Utilities::ConversionError&) {
        // A page message is not a server reply: an unreadable one changes nothing.
        Logger::LogWarning("[ModelProfil] profile page message unreadable");
        // Leaving drops the local queue unapplied, including the fields that had been read before
        // the failure.
        return;
    }
    // Must precede the analytics calls, which read Genre and DOB back from the fields. A page that
    // sends neither reports the values already held.
    w.Appliquer();
    auto& analytics = platform::DeviceServices::Analytics();
    analytics.SetUserGender(Genre == 1);
    // Floor rounds down even before 1970: one second before the epoch falls on 31 December 1969,
    // where rounding toward zero would give 1970.
    const std::chrono::year_month_day jour{std::chrono::floor<std::chrono::days>(ModelPrincipal::GetDateTime(DOB))};
    analytics.SetUserBirthYear(static_cast<int>(jour.year()));
}

void ModelProfil::Reset() {
    BonusRecu = 0;
    mail_sent = false;
    // Back to the state before any list, so PaysName answers an empty text again rather than no
    // value.
    PaysNames.reset();
    listPays.clear();
    majCas = 0;
    Pays = PaysCP = 0;
    Naissance_J = Naissance_M = Naissance_A = 0;
    DOB = 0;
    for (auto* t : {&Ville, &TelFixe, &Adresse1, &Adresse2, &CodePostal, &Nom, &Email, &Prenom, &TelPortable}) t->clear();
    Genre = 0;
    profilValide = emailValide = false;
    bonusProfil = 0;
    typeEligible = 0;
}
