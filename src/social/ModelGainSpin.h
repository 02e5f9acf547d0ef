#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Json.h"
#include "social/GainSpin.h"

// The gains of the last spin, grouped by paying symbol, and the four deltas
// the server credited.
class ModelGainSpin {
public:
    // None when the spin paid nothing (or could not be grouped by a draw).
    static inline std::optional<std::vector<GainSpin>> gains;
    static inline std::int32_t champis = 0;
    static inline std::int32_t gems = 0;
    static inline std::int32_t jetons = 0;
    static inline std::int32_t tirelire = 0;

    // The delta's "champi", "gem", "jeton" and "tirelire" (0 when missing).
    static void SetGains(const platform::Json& delta);
    // Groups the deltas by the symbols of ModelSocial::tirage, left to right.
    static void SetGains(std::int32_t champis, std::int32_t gems, std::int32_t jetons, std::int32_t tirelire);
    static bool hasGain();
    // What a symbol pays: the gold pig only when all three reels show it.
    static std::int32_t getGainForType(std::int32_t symbol);
    static void reset();
};
