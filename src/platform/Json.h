#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/JsonAllocator.h"

namespace platform {

// The decoded-JSON model: objects keep their keys in the order they came,
// whole numbers stay apart from fractions, strings are UTF-8. Its containers
// and strings come from the JSON block allocator.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, double, JsonAllocator>;

// Nesting accepted when the caller names no bound (local files; server replies
// pass the build's own, smaller bound).
inline constexpr std::size_t kJsonMaxDepth = 64;

// Decodes the whole text, by its length: a NUL byte or anything but blanks
// after the value is malformed, and so is a document whose arrays and objects
// nest deeper than maxDepth. A malformed text gives nothing (and the reason in
// *error). Never throws. The value is the one nlohmann's own parser builds
// (a key seen twice keeps its first place and its last value).
std::optional<Json> parseJson(std::string_view text, std::string* error = nullptr,
                              std::size_t maxDepth = kJsonMaxDepth);

// Empties a value without nlohmann's destructor, which gathers the children of
// every array and object into a heap stack of their own; this one clears the
// innermost containers first with one shared stack. For large replies, freed
// on the frame loop.
void releaseJson(Json& value);

// Compact text in insertion order; invalid UTF-8 in strings is replaced, never thrown.
std::string toCompactJson(const Json& value);

}  // namespace platform
