#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "net/ActionsServeur.h"
#include "platform/Callback.h"
#include "platform/HookState.h"
#include "platform/Json.h"

// Process-wide server settings: the endpoint of each action, the site root, the
// ping address and the page, image, music and text addresses. A few values are
// built in (Settings); the INIT reply's address object gives all the others.
// A full reset of the game keeps them: the next INIT reply replaces them.
class ParamServeur {
public:
    using ActionsServeur = ::ActionsServeur;

    // Entries a music length list may fill: one per music track.
    static constexpr std::size_t NB_LONGUEURS_MUSIQUE = 23;

    static std::array<std::string, NB_ACTIONS_SERVEUR> ACTIONS_URLS;
    static std::string URL_BASE;
    static std::string URL_PING;

    static std::string URL_TEXTES;
    static std::vector<std::string> URL_IMAGES_MATCH3;
    static std::vector<std::string> URL_MUSIQUES;
    static std::vector<std::string> URL_IMAGES_FEED;
    static std::string URL_IMAGES_PAIEMENTS;
    static std::string URL_IMAGES_NOTIFS;
    static std::string URL_IMAGES_NOTIFS_SD;
    static std::string URL_CADEAUX_ORIGINE;
    static std::string URL_CADEAUX_LOCALE;
    static std::string URL_TXT_LEGAL_BOUTIQUE;

    static std::string URL_LEARN_MORE;
    static std::string URL_WINNERS;
    static std::string URL_PRIZES;
    static std::string URL_FGA_RULES;
    static std::string URL_GAME_RULES;
    static std::string URL_SWEEP_RULES;
    static std::string URL_POLICIES;
    static std::string URL_AIDE;
    static std::string URL_AIDE_CAVERNE;
    static std::string URL_AIDE_M3;
    static std::string URL_COURONNES;
    static std::string URL_VALIDE_CADEAU;
    static std::string URL_INFO_MIGRATION;
    static std::string URL_FB_FEED;
    static std::string URL_FRAME_PROFIL;
    static std::string URL_FRAME_MESSAGERIE;

    // Hooks of the application shell, installed at start-up. The low-end device
    // test picks the reduced level images; the music lengths go to the music
    // manager (called by every Init, with the lengths read, none without "f14").
    static bool (*EstAppareilSD)();
    static platform::Delegate<const std::vector<float>&> OnLongueursMusiques;
    static platform::HookStates Hooks();

    static void SetURLBase(std::string url);

    // Fills the table and settings from the INIT reply's address object. A
    // malformed object (a key missing, a text key holding a list, a length that is
    // no number) changes nothing, is logged and answers false.
    static bool Init(const platform::Json& urls);

    // A URL holding "http" anywhere is used as it is; any other goes behind URL_BASE.
    static std::string AvecPrefixe(std::string_view url);
    // The address to post an action to: its slot through the prefix rule, except
    // the two report slots, which are used as they stand; "" for DECO, any other
    // empty slot and a value outside the table.
    static std::string GetURL(ActionsServeur action);

    // Back to the built-in values, as at launch.
    static void RestaurerValeursIntegrees();
};
