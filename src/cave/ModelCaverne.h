#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cave/ModelOffrePP.h"
#include "platform/Json.h"

// The gift cave: its state and entry thresholds, the player's prize points and
// crowns, and the offers of the PP exchange. The gift catalogue is the cave
// screens' own reading.
class ModelCaverne {
public:
    // "opened", "locked", "locked_profile", "locked_imel" or "locked_imel_perime".
    static inline std::optional<std::string> etat_caverne;
    static inline std::int32_t montant_acces_caverne = 0;
    static inline std::int32_t pp_acces_caverne = 0;
    static inline std::int32_t prize_points = 0;
    static inline std::int32_t pp_cycle = 0;
    static inline std::int32_t pp_next = 0;
    static inline std::int32_t pp_ouvert = 0;
    static inline std::int32_t bouton_spend = 0;
    static inline std::int32_t bouton_pp = 0;
    static inline std::int32_t couronnes = 0;
    static inline std::int32_t offre_achete = 0;
    static inline std::optional<std::vector<ModelOffrePP>> offresPP;
    static inline std::vector<std::int32_t> offresPP_joursRestants;
    static inline bool affiche_pre_popup = false;
    static inline std::int32_t offre_pp_max = 0;

    // Reads the reply's "service_cave" object. True when there is none (nothing
    // read) and after a complete read; false when an offer of "offre_nain" is
    // not an object holding "num", "prix_tirelire", "prix_couronne" and "pp",
    // and then the model is left as it was. A value that does not convert
    // throws ConversionError, also with the model untouched.
    static bool FromServiceCave(const platform::Json& reponse);

    static void Reset();
};
