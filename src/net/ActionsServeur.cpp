/*
 * Finds an action's name by using its numeric value as a table index, so the names must stand in
 * the order of the enum's values.
 */
#include "net/ActionsServeur.h"

#include <array>

std::string_view NomAction(ActionsServeur action) {
    // A surplus name fails to compile, but a missing one would leave an empty entry at the end.
    static constexpr std::array<std::string_view, NB_ACTIONS_SERVEUR> kNoms = {
        "INIT",          "LOGIN",
        "MATCH3",        "CAVERNE",
        "SOCIAL",        "DAILY_BONUS",
        "DECO",          "GET_PAIEMENT_MOBILE",
        "VALIDE_PAIEMENT_MOBILE", "ACHAT_FIDELITE",
        "CHANGE_LANGE",  "LOGOUT",
        "SHARED_OBJECT", "FB_VIE",
        "RANKING",       "CONNECT_FB_MOBILE",
        "FB_FEED",       "RECEPTION_VIE",
        "PRE_CAVERNE",   "GET_MESSAGES",
        "SEND_MESSAGES", "PROFIL",
        "UPDATE_PAYMENTS", "UPDATE_INFOS_PACKS_PAYMENTS",
        "POPUP_NOTIFS",  "LIVRAISON_TICKETS",
        "SAVE_CONVERSION_DATA", "ERROR_LOGGER",
        "OUVERTURE_BOUTIQUE_FB", "LOGIN_V2",
        "SYNC_GS",       "ERROR_LOGGER_2",
        "SERVICE_M3_SAVE_EN_COURS", "SERVICE_VIDEOS_M3",
    };
    const auto i = static_cast<std::int32_t>(action);
    // A cast can give the enum a value it doesn't list, so -1 or 34 must stop here before the
    // indexing.
    if (i < 0 || i >= NB_ACTIONS_SERVEUR) return {};
    return kNoms[static_cast<std::size_t>(i)];
}
