#include "home/ModelProfil.h"

#include "foundation/ExtensionsDico.h"

using platform::Json;
using Utilities::EcrituresDifferees;
using Utilities::ExtensionsDico;

void ModelProfil::LireLogin(const Json& login, EcrituresDifferees& w) {
    const Json* p = ExtensionsDico::GetDictionary(&login, {"info_joueur", "profil"});
    if (!p) return;
    w.Texte(p, "nom", nom);
    w.Texte(p, "prenom", prenom);
    w.Texte(p, "ad1", adresse_1);
    w.Texte(p, "ad2", adresse_2);
    w.Texte(p, "zip", cp);
    w.Texte(p, "ville", ville);
    w.Entier(p, "pays", pays);
    w.Entier(p, "sexe", genre);
    w.Entier(p, "eligible", eligible);
    w.Entier(p, "info_valide", info_valide);
    if (const Json* dob = ExtensionsDico::GetDictionary(p, "dob")) {
        w.Ajouter([d = ExtensionsDico::GetInt(dob, "d", 1), m = ExtensionsDico::GetInt(dob, "m", 1),
                   y = ExtensionsDico::GetInt(dob, "y", 1970)] {
            jour = d;
            mois = m;
            annee = y;
        });
    }
}

void ModelProfil::FromLogin(const platform::Json& login) { Utilities::EcrituresDifferees::Prendre(login, &LireLogin); }

namespace {
void lireFiche(const Json* o, EcrituresDifferees& w) {
    w.Texte(o, "nom", ModelProfil::nom);
    w.Texte(o, "prenom", ModelProfil::prenom);
    w.Texte(o, "adresse_1", ModelProfil::adresse_1);
    w.Texte(o, "adresse_2", ModelProfil::adresse_2);
    w.Texte(o, "cp", ModelProfil::cp);
    w.Texte(o, "ville", ModelProfil::ville);
    w.Entier(o, "pays", ModelProfil::pays);
    w.Texte(o, "tel_fixe", ModelProfil::tel_fixe);
    w.Texte(o, "tel_mobile", ModelProfil::tel_mobile);
    w.Entier(o, "genre", ModelProfil::genre);
    if (const Json* n = ExtensionsDico::GetDictionary(o, "naissance")) {
        w.Entier(n, "d", ModelProfil::jour);
        w.Entier(n, "m", ModelProfil::mois);
        w.Entier(n, "y", ModelProfil::annee);
    }
}
}  // namespace

void ModelProfil::LireProfil(const Json& profil, EcrituresDifferees& w) {
    if (const Json* maj = ExtensionsDico::GetDictionary(&profil, "maj")) {
        lireFiche(maj, w);
        w.Texte(maj, "email", email);
    }
    if (const Json* j = ExtensionsDico::GetDictionary(&profil, "joueur")) {
        lireFiche(j, w);
        w.Texte(j, "imel", email);
        w.Entier(j, "imel_valide", imel_valide);
        w.Entier(j, "popupProfil", popupProfil);
    }
}

void ModelProfil::FromProfil(const platform::Json& profil) { Utilities::EcrituresDifferees::Prendre(profil, &LireProfil); }

void ModelProfil::Reset() {
    bonusProfil = 0;
    nom.clear();
    prenom.clear();
    email.clear();
    adresse_1.clear();
    adresse_2.clear();
    cp.clear();
    ville.clear();
    pays = genre = 0;
    tel_fixe.clear();
    tel_mobile.clear();
    jour = mois = 1;
    annee = 1970;
    eligible = info_valide = imel_valide = popupProfil = 0;
}
