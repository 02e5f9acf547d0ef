#pragma once
#include <cstdint>

// Today's daily bonus as the login reply offers it.
struct BonusDuJour {
    std::int32_t gems = 0;
    std::int32_t tirelire = 0;  // piggy-bank money
    std::int32_t jetons = 0;    // slot-machine tokens

    // Whether the chest holds anything.
    bool hasGain() const { return gems > 0 || tirelire > 0 || jetons > 0; }

    friend bool operator==(const BonusDuJour&, const BonusDuJour&) = default;
};
