#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Json.h"

namespace platform {

// The kinds of a decoded value, as the game's readers see them. Whole numbers
// (no point, no exponent) stay apart from fractions; a positive whole number the
// decoder stored unsigned is still a whole number.
enum class JsonKind { Null, Boolean, Whole, Fraction, Text, List, Object };

// Checked access to decoded JSON: every function here takes a possibly null
// pointer, never throws, and answers "nothing" for a value of another kind, so
// no reader above can trip over a library type error.
JsonKind jsonKind(const Json& value);
// A null pointer reads as JSON null.
JsonKind jsonKind(const Json* value);
const char* jsonKindName(JsonKind kind);

// The member under key of an object (exact, case-sensitive); null when value is
// null, not an object, or has no such key. A member holding JSON null is found.
const Json* jsonMember(const Json* value, std::string_view key);

const std::string* jsonText(const Json* value);
std::optional<bool> jsonBoolean(const Json* value);
// A whole number that fits 64 signed bits.
std::optional<std::int64_t> jsonWhole(const Json* value);
// A whole number too large for 64 signed bits (the decoder keeps it unsigned).
std::optional<std::uint64_t> jsonWholeUnsigned(const Json* value);
// Any number, whole or fraction, as a double.
std::optional<double> jsonNumber(const Json* value);
const Json* jsonObject(const Json* value);
const Json* jsonList(const Json* value);

}  // namespace platform
