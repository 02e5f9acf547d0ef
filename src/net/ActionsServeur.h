#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

// The server actions; each value is also the slot of its endpoint in
// ParamServeur::ACTIONS_URLS.
enum class ActionsServeur : std::int32_t {
    INIT = 0,
    LOGIN = 1,
    MATCH3 = 2,
    CAVERNE = 3,
    SOCIAL = 4,
    DAILY_BONUS = 5,
    DECO = 6,
    GET_PAIEMENT_MOBILE = 7,
    VALIDE_PAIEMENT_MOBILE = 8,
    ACHAT_FIDELITE = 9,
    CHANGE_LANGE = 10,
    LOGOUT = 11,
    SHARED_OBJECT = 12,
    FB_VIE = 13,
    RANKING = 14,
    CONNECT_FB_MOBILE = 15,
    FB_FEED = 16,
    RECEPTION_VIE = 17,
    PRE_CAVERNE = 18,
    GET_MESSAGES = 19,
    SEND_MESSAGES = 20,
    PROFIL = 21,
    UPDATE_PAYMENTS = 22,
    UPDATE_INFOS_PACKS_PAYMENTS = 23,
    POPUP_NOTIFS = 24,
    LIVRAISON_TICKETS = 25,
    SAVE_CONVERSION_DATA = 26,
    ERROR_LOGGER = 27,
    OUVERTURE_BOUTIQUE_FB = 28,
    LOGIN_V2 = 29,
    SYNC_GS = 30,
    ERROR_LOGGER_2 = 31,
    SERVICE_M3_SAVE_EN_COURS = 32,
    SERVICE_VIDEOS_M3 = 33,
};

inline constexpr int NB_ACTIONS_SERVEUR = 34;

// The action of a number from outside, or nothing when no action has it.
inline std::optional<ActionsServeur> ActionDepuisNumero(std::int64_t n) {
    if (n < 0 || n >= NB_ACTIONS_SERVEUR) return std::nullopt;
    return static_cast<ActionsServeur>(n);
}

// The action's name as written above ("" for a value outside the list), for logs.
std::string_view NomAction(ActionsServeur action);
