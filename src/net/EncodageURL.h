#pragma once
#include <string>
#include <string_view>

// Percent-encoding of UTF-8 text for form bodies and URL values: letters, digits
// and "-._~" stay, every other byte becomes %XX (a space "+" in a form body).
namespace EncodageURL {
std::string Encoder(std::string_view texte, bool espaceEnPlus = false);
// The reverse; "+" reads as a space when asked, and a "%" not followed by two
// hex digits stays as it is.
std::string Decoder(std::string_view texte, bool plusEnEspace = false);
}  // namespace EncodageURL
