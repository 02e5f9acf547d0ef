#pragma once
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "net/ModelPrincipal.h"

// The ids of the game's texts: named constants (the list in ModelTexteIds.def),
// a few ids that follow the review mode, and tables from a kind (a share type,
// an invitation type, a level, a bonus multiplier) to an id, where -1 means
// the kind has no text.
class ModelTexte {
public:
#define ZF_TEXTE(nom, id) static constexpr int nom = id;
#include "net/ModelTexteIds.def"
#undef ZF_TEXTE

    static inline int POPUP_FB_INVITE_TITRE_NO_FRIENDS = 2387;
    static inline int POPUP_FB_INVITE_TEXTE_NO_FRIENDS = 2388;
    static inline int POPUP_FB_INVITE_ADD_NEW_BUTTON = 2389;
    static inline int POPUP_GAIN_FEED_TITRE = 2238;
    static inline int POPUP_GAIN_FEED_TEXTE_S = 2239;
    static inline int POPUP_GAIN_FEED_TEXTE_P = 2240;
    static inline int POPUP_GAIN_FEED_BOUTON = 2241;

    static int MATCH3_INFO_TIRELIRE_JOUEUR() { return ModelPrincipal::mode_review ? 2223 : 1986; }
    static int PREPOPUP_CAVERNE_TEXTE() { return ModelPrincipal::mode_review ? 2221 : 2222; }

    static constexpr std::array<int, 3> POPUP_FB_INVITE_TITRE{1647, 1403, 39};
    static constexpr std::array<int, 3> FACEBOOK_REQUESTS_MESSAGES{1445, 1649, 22};
    static constexpr std::array<int, 3> FACEBOOK_REQUESTS_TITLES{1446, 1648, 23};
    static constexpr std::array<int, 4> POPUP_CONNECT_FB_ERREUR_TEXTES{-1, 1773, 2000, 1557};
    static constexpr std::array<int, 9> FACEBOOK_FEEDS_NAMES{-1, 1381, 1383, 1385, 1387, 1847, 1389, 1602, 1603};
    static constexpr std::array<int, 9> FACEBOOK_FEEDS_DESCRIPTIONS{-1, 1382, 1384, 1386, 1388, 1846, 1390, 1604, 1607};
    static constexpr std::array<int, 9> FACEBOOK_FEEDS_POPUPS{-1, 1543, 1544, 1545, 1637, -1, 1638, 1639, 1640};
    static constexpr std::array<int, 9> FACEBOOK_FEEDS_TITRES{-1, 2013, 2013, 2013, 2013, 2013, 2013, 2013, 2013};
    static constexpr std::array<int, 3> MATCH_3_COMPLIMENTS{1939, 1940, 1941};
    static constexpr std::array<int, 3> MATCH_3_BONUS{1863, 65, 658};
    static constexpr std::array<int, 2> MATCH_3_MODE{2219, 2244};
    static constexpr std::array<int, 4> MATCH_3_INFOS_BONUS{-1, -1, 1864, 1860};
    static constexpr std::array<int, 15> LEVEL_NAMES{-1, 171, 172, 173, 174, 175, 176, 177, 178, 179, 180, 181, 182, 58, 59};
    static constexpr std::array<int, 6> CAVERNE_ECHANGE_PP_NAINS{1709, 1710, 1711, 1712, 1713, 1714};

    // An entry of a table by a kind from outside: -1 (no text) outside the
    // table, or, with dernierSiPlusGrand, the last entry for a larger kind.
    template <std::size_t N>
    static int Entree(const std::array<int, N>& table, long long kind, bool dernierSiPlusGrand = false) {
        if (kind < 0) return -1;
        if (static_cast<unsigned long long>(kind) >= N) return dernierSiPlusGrand ? table[N - 1] : -1;
        return table[static_cast<std::size_t>(kind)];
    }

    // The text of id: "" while no text table is loaded, none for a negative id,
    // "NOT DEFINED " and the id for an id the table lacks.
    static std::optional<std::string> GetTexte(int id);
    // The text of an id the server chose: as GetTexte, but "" (and a warning in
    // the log) for an id the table lacks, so a player never reads a marker.
    static std::string TexteDuServeur(int id);
    // A literal text standing where an id would: itself.
    static std::string GetTexte(std::string texte) { return texte; }

    struct Id {
        std::string_view nom;
        int id;
    };
    // Every named id, in list order: what the text files must hold.
    static std::span<const Id> Ids();
};
