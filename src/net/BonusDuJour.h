#pragma once
#include <cstdint>
#include <string>


// Today's daily bonus as the login reply offers it. When several amounts are
// above 0, gems come first, then the piggy-bank money, then the tokens.
struct BonusDuJour {
    std::int32_t gems = 0;
    std::int32_t tirelire = 0;  // piggy-bank money
    std::int32_t jetons = 0;    // slot-machine tokens

    // Whether the chest holds anything.
    bool hasGain() const { return gems > 0 || tirelire > 0 || jetons > 0; }
    // The amount as the gain shows it: digits, or money for the piggy bank; "" for nothing.
    std::string getGain() const;
    // 0 gems, 1 piggy bank, 2 tokens, -1 nothing (a code of its own, not a TypeGain).
    int getType() const;

    friend bool operator==(const BonusDuJour&, const BonusDuJour&) = default;
};
