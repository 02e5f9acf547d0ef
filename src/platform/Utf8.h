#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// UTF-8 helpers: the game's text is UTF-8 throughout.
namespace utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point at text[pos] and moves pos past it. A malformed or
// truncated sequence reads as U+FFFD and moves one byte, so a loop always ends.
char32_t decode(std::string_view text, std::size_t& pos);

// True for a Unicode scalar value (not a surrogate, not above U+10FFFF).
constexpr bool isScalar(char32_t cp) { return cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF); }

// Appends the UTF-8 form of a scalar value (U+FFFD for anything else).
void append(std::string& out, char32_t cp);
std::string encode(char32_t cp);

// The whole text as code points, each malformed byte as one U+FFFD (overlong
// forms, surrogates and values above U+10FFFF included).
std::vector<char32_t> decodeAll(std::string_view text);
// Code points back to UTF-8; anything that is not a scalar value becomes U+FFFD.
std::string encodeAll(const std::vector<char32_t>& cps);

// True when the whole text is well-formed UTF-8.
bool isValid(std::string_view text);

// Byte length of the code point that starts at text[pos] (at least 1).
std::size_t sequenceLength(std::string_view text, std::size_t pos);

}  // namespace utf8
}  // namespace platform
