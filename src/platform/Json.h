#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// The decoded-JSON model: objects keep their keys in the order they came,
// whole numbers stay apart from fractions, strings are UTF-8.
using Json = nlohmann::ordered_json;

// Decodes text; a malformed text gives nothing (and the reason in *error).
// Never throws.
std::optional<Json> parseJson(std::string_view text, std::string* error = nullptr);

// Compact text in insertion order; invalid UTF-8 in strings is replaced, never thrown.
std::string toCompactJson(const Json& value);

}  // namespace platform
