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

// True when the whole text is well-formed UTF-8.
bool isValid(std::string_view text);

// Byte length of the code point that starts at text[pos] (at least 1).
std::size_t sequenceLength(std::string_view text, std::size_t pos);

}  // namespace utf8

// Decodes one code point at s[i] and moves i past it; malformed bytes give
// U+FFFD and advance by one byte, so a bad server text never stalls a loop.
char32_t decodeUtf8(std::string_view s, std::size_t& i);
std::vector<char32_t> utf8ToCodePoints(std::string_view s);
void appendUtf8(std::string& out, char32_t cp);

}  // namespace platform
