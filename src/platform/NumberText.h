#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Culture.h"

namespace platform {

// Reading and writing numbers as text in a culture's number format. Nothing here
// throws and nothing depends on the C locale.
namespace numtext {

// --- reading

// Blanks around the number: tab, line feed, vertical tab, form feed, carriage
// return and space.
bool isNumberBlank(char c);

// [blanks][sign]digits[blanks], within 32 bits.
std::optional<std::int32_t> parseInt32(std::string_view text, const NumberFormat& nf);
// The same shape with any number of digits (no range).
bool isIntegerText(std::string_view text, const NumberFormat& nf);
// [blanks][sign]digits[group separators and digits][.fraction][e[sign]digits][blanks],
// at least one digit before or after the point, rounded to the nearest float.
// A value beyond the float range is no float.
std::optional<float> parseFloat32(std::string_view text, const NumberFormat& nf);
// A decimal number in the general form, whose sign may also follow the digits
// ("12.5-"): [blanks][sign]digits[groups][.fraction][sign][blanks], one sign at
// most, no exponent, at most 29 integer digits.
std::optional<double> parseDecimal(std::string_view text, const NumberFormat& nf);

// --- writing

// Plain digits with the culture's minus sign ("D").
std::string formatInteger(std::int64_t value, const NumberFormat& nf);
// Grouped by threes with exactly `decimals` decimals ("N<decimals>").
std::string formatGrouped(std::int64_t value, int decimals, const NumberFormat& nf);
// The value taken to 15 significant digits, then rounded half away from zero.
std::string formatGrouped(double value, int decimals, const NumberFormat& nf);
// The general form ("G"): at most `precision` significant digits, no trailing
// zeros, exponent form ("1.5E+20", "1E-06") when the decimal exponent is 15 or
// more or below -5.
std::string formatGeneral(double value, int precision, const NumberFormat& nf);
// The shortest text that reads back as the same double, laid out as formatGeneral.
std::string formatRoundTrip(double value, const NumberFormat& nf);
// The value cut to `significant` digits, then rounded half away from zero in
// decimal to `decimals` decimals; "-" and "." and no grouping (the invariant
// custom pattern "0.00"). A result that rounds to zero has no sign.
std::string formatFixedInvariant(double value, int significant, int decimals);

// Inserts `separator` between groups of three digits of a run of digits
// (an optional leading sign stays in front).
std::string groupDigits(std::string_view digits, std::string_view separator);

}  // namespace numtext
}  // namespace platform
