#pragma once
#include <cstdint>
#include <string>

#include "platform/Json.h"

// One entry of the world ranking. Built with no object it is the grey
// placeholder (rank 999) that the pages show for an empty place.
struct ModelRankingClassement {
    std::int32_t idj = 0;
    std::int32_t rank = 0;
    std::string idfb;
    std::int32_t record = 0;  // cups
    std::int32_t heure = 0;   // server time
    bool isMoi = false;
    std::string couleur;  // "or", "argent", "bronze", "bleu", "gris"; anything else is the normal colour

    ModelRankingClassement() = default;
    explicit ModelRankingClassement(const platform::Json* o) { FromObject(o); }

    // Throws Utilities::ConversionError on a value it cannot read, so a reply
    // reader can refuse the reply whole.
    void FromObject(const platform::Json* o);
};
