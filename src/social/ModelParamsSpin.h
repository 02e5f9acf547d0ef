#pragma once
#include <cstdint>
#include <vector>

#include "platform/Json.h"
#include "social/ModelParamSpin.h"

// The slot machine's pay table, in the order the reply lists it.
class ModelParamsSpin {
public:
    static inline std::vector<ModelParamSpin> params_spin;

    // {"1": {"gain": [one reel, two reels, three reels]}, ...}: keys that are
    // not whole decimal numbers and values without a "gain" list are skipped.
    static void Init(const platform::Json& param_jackpot);
    static std::vector<ModelParamSpin> Lire(const platform::Json& param_jackpot);
    // Appends a row for every amount above 0 (index i pays for i + 1 reels).
    static void addGains(std::int32_t symbol, const platform::Json& gains);
};
