#pragma once
#include <cstdint>
#include <string>

#include "platform/Json.h"

// One past winner of the contest history.
struct ModelRankingGagnant {
    std::int32_t idj = 0;
    std::string idfb;
    std::int32_t gain = 0;   // the jackpot won, key "cagnotte"
    std::int32_t heure = 0;  // server time of the win
    std::int32_t rang = 0;   // 1 to 3

    ModelRankingGagnant() = default;
    explicit ModelRankingGagnant(const platform::Json* o) { FromObject(o); }

    void FromObject(const platform::Json* o);
};
