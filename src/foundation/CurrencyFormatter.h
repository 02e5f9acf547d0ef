#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/FormatterOption.h"

// Prices in the player's own currency, by ISO 4217 code. Each currency has its
// own separators, decimals and symbol place, and the device's culture is never
// consulted, so a price looks the same on every phone.
class CurrencyFormatter {
public:
    // The amount (already converted into that currency) in the currency's
    // pattern, with its decimals when fixe. An unknown code (lower case
    // included) uses the "default" entry. Builds the table on first use.
    static std::string format(std::string_view currency, float value, bool fixe);
    // The amount cut to 7 significant digits, then rounded half away from zero
    // in decimal; grouped when its integer part is longer than 3 characters.
    static std::string FormatNum(float value, const FormatterOption& options, bool fixe);
    // Builds the table, replacing any previous one.
    static void Init();

    // The table, in insertion order (built on first use).
    static const std::vector<std::pair<std::string, FormatterOption>>& Currencies();
};
