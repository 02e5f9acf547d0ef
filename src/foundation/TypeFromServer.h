#pragma once
#include <cstdint>
#include <optional>

#include "foundation/ConversionError.h"
#include "platform/Json.h"

namespace Utilities {

// Lenient number readers for server values: the server sends the same field
// sometimes as a JSON number and sometimes as text. Text is read in the
// invariant culture whatever the phone's culture, since the server speaks JSON.
// A value that cannot be converted throws ConversionError.
class TypeFromServer {
public:
    // Text: a whole number, else a float cut toward zero (saturated to 32 bits),
    // else a decimal with its sign after the digits. Numbers: to the nearest int,
    // an exact half to the even one; outside 32 bits fails. null 0, booleans 1/0.
    static std::int32_t GetInt(const platform::Json* value);
    static std::int32_t GetInt(const platform::Json& value) { return GetInt(&value); }
    // GetInt, or none for a missing or null value and for one it cannot
    // convert: for readers that pass such a value over and keep what they had.
    static std::optional<std::int32_t> TryGetInt(const platform::Json* value);

    // Text: a float, else a decimal with a trailing sign. Numbers: nearest float.
    // null 0, booleans 1/0.
    static float GetFloat(const platform::Json* value);
    static float GetFloat(const platform::Json& value) { return GetFloat(&value); }

    // The invariant reading of a number text, as GetInt and GetFloat do it.
    static std::int32_t IntFromText(const std::string& text);
    static float FloatFromText(const std::string& text);
};

}  // namespace Utilities
