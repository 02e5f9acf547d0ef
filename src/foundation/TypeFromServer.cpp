/*
 * Converts JSON values and number texts to a 32-bit int or a float, throwing ConversionError when
 * no reading fits. GetInt and GetFloat choose by JSON kind: null counts as 0, a boolean as 1 or 0,
 * text goes to IntFromText or FloatFromText, and a list or an object is refused. Texts are read
 * with the invariant number format, so the device's language does not change the result. The
 * integer paths differ on purpose-sensitive details: a text read as a float is truncated and
 * clamped, while a JSON fraction is rounded and refused outside 32 bits.
 */
#include "foundation/TypeFromServer.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/Culture.h"
#include "platform/JsonAccess.h"
#include "platform/NumberText.h"

namespace Utilities {

namespace {

using platform::JsonKind;

const platform::NumberFormat& serverNumbers() { return platform::Culture::invariant().numbers(); }

// Nearest int, exact halves to even; nothing outside 32 bits. The number is
// first taken as a decimal of 15 significant digits, so 3.4999999999999996
// counts as the half it stands for.
std::int32_t roundToInt32(double v, const char* what) {
    // NaN must stop here: it compares false with both limits below and would reach the cast.
    if (!std::isfinite(v)) throw ConversionError(std::string("not a finite number: ") + what);
    const std::string decimal = platform::numtext::formatGeneral(v, 15, serverNumbers());
    double d = v;
    // d starts as v, so it keeps the unrounded number if the text cannot be read back. With halves
    // going to even, 3.4999999999999996 becomes 3.5 and then 4, while 2.5 gives 2.
    std::from_chars(decimal.data(), decimal.data() + decimal.size(), d);
    const double r = std::nearbyint(d);  // the default rounding mode: ties to even
    // Tested after rounding: 2147483647.4 still fits, but 2147483647.5 rounds up to 2147483648 and
    // is refused.
    if (r < static_cast<double>(std::numeric_limits<std::int32_t>::min()) ||
        r > static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        throw ConversionError(std::string("number outside 32 bits: ") + what);
    return static_cast<std::int32_t>(r);
}

// Nearest float; beyond the float range an infinity, never undefined behaviour.
float toFloat(double d) {
    if (d > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
    if (d < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
    // NaN fails both tests above and stays NaN.
    return static_cast<float>(d);
}

std::string excerpt(const std::string& text) {
    constexpr std::size_t kMax = 40;
    return text.size() <= kMax ? "\"" + text + "\"" : "\"" + text.substr(0, kMax) + "...\"";
}

}  // namespace

std::int32_t TypeFromServer::IntFromText(const std::string& text) {
    const auto& nf = serverNumbers();
    // The exact integer reading comes first because a float cannot hold every int: 16777217 would
    // become 16777216.
    if (auto i = platform::numtext::parseInt32(text, nf)) return *i;
    if (auto f = platform::numtext::parseFloat32(text, nf)) {
        // Drops the decimals towards zero: "3.9" gives 3 and "-3.9" gives -3.
        const double t = std::trunc(static_cast<double>(*f));
        if (t <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
            return std::numeric_limits<std::int32_t>::min();
        // The limit itself is included because the float nearest to 2147483647 is 2147483648,
        // which must not reach the cast.
        if (t >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
            return std::numeric_limits<std::int32_t>::max();
        return static_cast<std::int32_t>(t);
    }
    // Reached only when the float reading fails; this path rounds, and throws outside 32 bits
    // instead of clamping.
    if (auto d = platform::numtext::parseDecimal(text, nf)) return roundToInt32(*d, excerpt(text).c_str());
    throw ConversionError("not a number: " + excerpt(text));
}

float TypeFromServer::FloatFromText(const std::string& text) {
    const auto& nf = serverNumbers();
    if (auto f = platform::numtext::parseFloat32(text, nf)) return *f;
    if (auto d = platform::numtext::parseDecimal(text, nf)) return toFloat(*d);
    throw ConversionError("not a number: " + excerpt(text));
}

std::int32_t TypeFromServer::GetInt(const platform::Json* value) {
    switch (platform::jsonKind(value)) {
    case JsonKind::Null: return 0;
    case JsonKind::Boolean: return *platform::jsonBoolean(value) ? 1 : 0;
    case JsonKind::Text: return IntFromText(*platform::jsonText(value));
    case JsonKind::Whole: {
        if (auto w = platform::jsonWhole(value)) {
            if (*w < std::numeric_limits<std::int32_t>::min() || *w > std::numeric_limits<std::int32_t>::max())
                throw ConversionError("number outside 32 bits: " + std::to_string(*w));
            return static_cast<std::int32_t>(*w);
        }
        // A whole number with no signed reading is always refused; its unsigned reading only
        // serves the message.
        throw ConversionError("number outside 32 bits: " + std::to_string(*platform::jsonWholeUnsigned(value)));
    }
    // Rounds where a text would be truncated: the number 3.5 gives 4, the text "3.5" gives 3.
    case JsonKind::Fraction: return roundToInt32(*platform::jsonNumber(value), "number");
    case JsonKind::List:
    case JsonKind::Object: break;
    }
    throw ConversionError(std::string("a ") + platform::jsonKindName(platform::jsonKind(value)) +
                          " is not a number");
}

// Unlike GetInt, a missing or null value gives no result rather than 0. Only ConversionError is
// turned into an empty result; other exceptions pass through.
std::optional<std::int32_t> TypeFromServer::TryGetInt(const platform::Json* value) {
    if (!value || value->is_null()) return std::nullopt;
    try {
        return GetInt(value);
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

float TypeFromServer::GetFloat(const platform::Json* value) {
    switch (platform::jsonKind(value)) {
    case JsonKind::Null: return 0.0f;
    case JsonKind::Boolean: return *platform::jsonBoolean(value) ? 1.0f : 0.0f;
    case JsonKind::Text: return FloatFromText(*platform::jsonText(value));
    case JsonKind::Whole:
    // Whole numbers take the same path and may lose their last digits: 16777217 becomes 16777216.
    case JsonKind::Fraction: return toFloat(*platform::jsonNumber(value));
    case JsonKind::List:
    case JsonKind::Object: break;
    }
    throw ConversionError(std::string("a ") + platform::jsonKindName(platform::jsonKind(value)) +
                          " is not a number");
}

}  // namespace Utilities
