#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "home/BonusDuJour.h"
#include "match3/model/LevelLinks.h"
#include "net/ActionsServeur.h"
#include "net/RetourServeur.h"
#include "platform/Json.h"

// The state of the session with the game server. Static state only.
class ModelPrincipal {
public:
    using RetourServeur = ::RetourServeur;
    static constexpr int RETOUR_NO_XML_ID = 1;
    static constexpr int RETOUR_ACTION_NON_VALIDE = 2;

    // The login reply asks to offer the push-notification opt-in.
    static inline bool must_show_popup_notif = false;
    // The game's store page (INIT reply).
    static inline std::optional<std::string> url_google_store;
    // Store review mode (login reply "ad"); switches a few text ids.
    static inline bool mode_review = false;
    // The device login flow the INIT reply asks for.
    static inline bool force_login_v1 = false;
    static inline bool force_login_v2 = false;
    // The client id of this launch, drawn anew at every Init; sent as "uid".
    static inline std::string& game_id = LevelLinks::GameId;
    // The request id the last reply echoed; -1 while the reply being read has
    // not given one.
    static inline std::int32_t xml_id = 0;
    // Player and game state codes of the login reply (-1: none yet).
    static inline std::int32_t EtatJoueur = -1;
    static inline std::int32_t EtatJeu = -1;
    // A flow to open with the level screen (1 the rankings, 2 asking for lives); -1 none.
    static inline std::int32_t sub_view = -1;
    // Today's daily bonus; none once taken or when the login reply has none.
    static inline std::optional<BonusDuJour> bonus_du_jour;
    // Offset added to the player number before it is shown (INIT reply "uid").
    static std::int32_t UID_ADD;
    // Server clock minus device clock, in seconds; 0 until a reply sets it.
    static inline std::int32_t _deltaTime = 0;

    // Whole Unix seconds of the device clock (UTC, truncated).
    static std::int32_t GetTimeStampDevice();
    // The current server time: the device time plus the server clock offset.
    static std::int32_t GetTimeStamp() { return GetTimeStampDevice() + _deltaTime; }
    // Seconds left until a server time (negative once past) and since one.
    static std::int32_t GetTempsRestantTo(std::int32_t t) { return t - GetTimeStamp(); }
    static std::int32_t GetTempsPasseFrom(std::int32_t t) { return GetTimeStamp() - t; }
    // The epoch plus s seconds, no offset and no time zone.
    static std::chrono::sys_seconds GetDateTime(std::int64_t s) { return std::chrono::sys_seconds(std::chrono::seconds(s)); }
    // Sets the clock offset from a server time; 0 or below leaves it.
    static void SetHeureServeur(std::int32_t heure);

    // Money in whole dollars: "$" and the amount in the device culture, with
    // group separators and two decimals when fixe, else plain digits. The
    // piggy-bank form drops the decimals from 10000 on.
    static std::string FormatCurrency(std::int32_t value, bool fixe);
    static std::string FormatCurrencyTirelire(std::int32_t value, bool fixe);
    // The same amount in the player's currency (ModelJoueur::Devise at
    // ModelJoueur::TauxChange), in that currency's own pattern.
    static std::string FormatCurrencyUser(std::int32_t value, bool fixe);

    // Start of a session: a new client id, and nothing left of the previous
    // account (player state, daily bonus, session token, server-stored
    // preferences, the account models). Server settings and the clock offset
    // stay until the next INIT reply.
    static void Init();

    // The player number as shown: three check letters, "-", then the number in
    // groups of three digits ("ABC-123-456-7").
    static std::string GetIDJ();
    static std::string GetIDJ_Crypt(std::int32_t numero);

    // Applies a reply that passed the exchange's checks: the server clock and
    // the attribution event any reply may carry, then the parser of the action.
    // Answers a RetourServeur value; a value that cannot be converted answers
    // JSON_DATA_ERROR with the models left as they were.
    static std::int32_t UpdateModels(std::int32_t num_action, const platform::Json& jsonobject);
    static std::int32_t UpdateModels(ActionsServeur action, const platform::Json& jsonobject) {
        return UpdateModels(static_cast<std::int32_t>(action), jsonobject);
    }
};
