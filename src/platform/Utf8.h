#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Decodes one code point at s[i] and moves i past it; malformed bytes give
// U+FFFD and advance by one byte, so a bad server text never stalls a loop.
char32_t decodeUtf8(std::string_view s, std::size_t& i);
std::vector<char32_t> utf8ToCodePoints(std::string_view s);
void appendUtf8(std::string& out, char32_t cp);

}  // namespace platform
