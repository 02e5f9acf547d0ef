#pragma once
#include <string>

// One currency's display format; built once and never changed.
struct FormatterOption {
    FormatterOption(int fractionnalDigits, std::string decimalSeparator, std::string groupingSeparator,
                    std::string pattern)
        : fractionnalDigits(fractionnalDigits),
          decimalSeparator(std::move(decimalSeparator)),
          groupingSeparator(std::move(groupingSeparator)),
          pattern(std::move(pattern)) {}

    int fractionnalDigits;          // decimals printed when decimals are asked for
    std::string decimalSeparator;   // between the integer part and the decimals
    std::string groupingSeparator;  // between groups of three digits; "" for none
    std::string pattern;            // "%" stands for the number
};
