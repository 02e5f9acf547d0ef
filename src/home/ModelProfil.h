#pragma once
#include <cstdint>
#include <string>

#include "foundation/EcrituresDifferees.h"
#include "platform/Json.h"

// The player's postal profile and the profile-completion bonus.
class ModelProfil {
public:
    static inline std::int32_t bonusProfil = 0;

    static inline std::string nom;
    static inline std::string prenom;
    static inline std::string email;
    static inline std::string adresse_1;
    static inline std::string adresse_2;
    static inline std::string cp;
    static inline std::string ville;
    static inline std::int32_t pays = 0;
    static inline std::int32_t genre = 0;
    static inline std::string tel_fixe;
    static inline std::string tel_mobile;
    // Birth date; 1/1/1970 until the login reply gives one.
    static inline std::int32_t jour = 1;
    static inline std::int32_t mois = 1;
    static inline std::int32_t annee = 1970;
    static inline std::int32_t eligible = 0;
    static inline std::int32_t info_valide = 0;
    static inline std::int32_t imel_valide = 0;
    static inline std::int32_t popupProfil = 0;

    // "info_joueur"."profil" of the login object.
    static void FromLogin(const platform::Json& login);
    static void LireLogin(const platform::Json& login, Utilities::EcrituresDifferees& ecritures);
    // The PROFIL reply's object: the changed values ("maj") and the player's
    // record ("joueur"). The country list is the profile screen's reading.
    static void FromProfil(const platform::Json& profil);
    static void LireProfil(const platform::Json& profil, Utilities::EcrituresDifferees& ecritures);

    static void Reset();
};
