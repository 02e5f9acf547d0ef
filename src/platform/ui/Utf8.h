#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

// UTF-8 to code points and back; a malformed byte reads as U+FFFD.
std::vector<char32_t> decodeUtf8(std::string_view s);
void appendUtf8(std::string& out, char32_t c);
std::string encodeUtf8(const std::vector<char32_t>& cps);

}  // namespace platform::ui
