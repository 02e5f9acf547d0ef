#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One gain of the last spin: a symbol, the reels showing it (ascending) and
// the whole delta of that symbol's currency.
struct GainSpin {
    std::vector<std::int32_t> position;
    std::int32_t gain = 0;
    std::int32_t ico = 0;

    // Pigs pay money, shown bare ("$300"); the others "+ " and the number.
    std::string GetGainString() const;

    bool operator==(const GainSpin&) const = default;
};
