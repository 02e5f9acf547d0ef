#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/EcrituresDifferees.h"
#include "home/PaysProfil.h"
#include "platform/Json.h"

// The player's postal profile: identity, address, birth date, the validation
// flags and the eligibility type, from the login, the profile reply and the
// profile web page. A missing text reads as empty.
class ModelProfil {
public:
    static inline std::int32_t BonusRecu = 0;  // profile bonus the last profile reply granted
    static inline bool mail_sent = false;      // the last profile reply sent a validation e-mail
    // Names by country and state id; made with the first list, never emptied.
    static inline std::optional<std::map<std::int32_t, std::string>> PaysNames;
    static inline std::vector<PaysProfil> listPays;
    static inline std::int32_t majCas = 0;  // result code of the last profile request
    static inline std::int32_t Pays = 0;
    static inline std::int32_t PaysCP = 0;
    static inline std::int32_t Naissance_J = 0;
    static inline std::int32_t Naissance_M = 0;
    static inline std::int32_t Naissance_A = 0;
    static inline std::int64_t DOB = 0;  // birth date in Unix seconds, from the web page
    static inline std::string Ville;
    static inline std::string TelFixe;
    static inline std::string Adresse1;
    static inline std::string Adresse2;
    static inline std::string CodePostal;
    static inline std::string Nom;
    static inline std::string Email;
    static inline std::string Prenom;
    static inline std::int32_t Genre = 0;  // 1 is male
    static inline std::string TelPortable;
    static inline bool profilValide = false;
    static inline bool emailValide = false;
    static inline std::int32_t bonusProfil = 0;   // gems offered for completing the profile
    static inline std::int32_t typeEligible = 0;  // 1: eligible

    // The name of country Pays: "" before any country list, none when the list lacks it.
    static std::optional<std::string> PaysName();

    // "info_joueur"."profil" of the login object.
    static void FromLogin(const platform::Json& login);
    static void LireLogin(const platform::Json& login, Utilities::EcrituresDifferees& ecritures);
    // The PROFIL reply's service object: "maj" (present keys only), "joueur"
    // (every key), then "liste_pays".
    static void FromProfil(const platform::Json& profil);
    static void LireProfil(const platform::Json& profil, Utilities::EcrituresDifferees& ecritures);
    // The "data" object the profile web page posts on saving; nothing without an
    // object "maj". Reports gender and birth year to the analytics service.
    static void FromProfilHTMLValide(const platform::Json& data);
    static void SetPays(const platform::Json* liste);

    static void Reset();

private:
    static void LirePays(const platform::Json& liste, Utilities::EcrituresDifferees& w);
};
