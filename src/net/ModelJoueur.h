#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/EcrituresDifferees.h"
#include "match3/model/LevelLinks.h"
#include "platform/Json.h"

// The player's account as the client knows it. Static state only; the login
// reply fills it and screens read it.
class ModelJoueur {
public:
    static std::string UID;                // device id, sent as "device_id"
    static std::string SocialPlatform_ID;  // game-service player id, "NULL" when not signed in
    static inline std::int32_t NewMail = 0;  // unread mail waiting
    static inline bool IsFBuser = false;     // the account is linked to Facebook
    static std::string IDFB;               // Facebook user id
    static std::string LangFB;
    static std::int32_t IDJoueur;  // player number
    static std::string Langue;     // language of the texts and of page addresses
    static inline std::string Devise = "USD";  // ISO code of the player's currency
    static inline float TauxChange = 1;        // dollars to Devise
    static inline std::int32_t NbGems = 0;
    static inline std::int32_t& Tirelire = LevelLinks::Tirelire;  // the piggy bank, in dollars
    static inline std::int32_t PtsFidelite = 0;  // loyalty points (crowns)
    static inline std::int32_t IDPX = 0;
    static inline std::string IDPSX = "N/A";
    static inline std::int32_t AccesCaverne = 0;  // gift-cave access state
    static inline std::int32_t type_acces_vip = 0;
    static inline std::int32_t JoursVisite = 0;  // count of visit days

    // The game's languages; a language from outside is used (in a path, an
    // address) only when it is one of them.
    static bool EstLangueDuJeu(std::string_view langue);

    // Back to the values of a new session; the language is kept (it is the
    // device's, not the account's).
    static void Init();

    // The login object of the LOGIN and LOGIN_V2 replies. Reads everything
    // first (a value that cannot be converted throws ConversionError before
    // anything changes), then writes, then asks for the texts of the language.
    static void FromLogin(const platform::Json& login);
    static void LireLogin(const platform::Json& login, Utilities::EcrituresDifferees& ecritures);
    // The "profil" object of the PROFIL reply: currency, rate, piggy bank and
    // cave access, with the same all-or-nothing reading.
    static void FromProfil(const platform::Json& profil);
    static void LireProfil(const platform::Json& profil, Utilities::EcrituresDifferees& ecritures);
};
