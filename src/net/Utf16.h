#pragma once
#include <string>
#include <string_view>

// Conversions between the UTF-8 text of the game and the 16-bit units that the
// payload cipher works on. Malformed input never throws: each bad byte of UTF-8,
// or each unpaired surrogate of UTF-16, becomes U+FFFD.
namespace Utf16 {
std::u16string DepuisUtf8(std::string_view texte);
std::string VersUtf8(std::u16string_view texte);
}  // namespace Utf16
