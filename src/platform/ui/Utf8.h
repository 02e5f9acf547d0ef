#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/Utf8.h"

namespace platform::ui {

// The interface layer's names for the one UTF-8 reader (platform/Utf8): a
// malformed byte reads as U+FFFD, a value that is not a scalar writes as U+FFFD.
inline std::vector<char32_t> decodeUtf8(std::string_view s) { return utf8::decodeAll(s); }
inline void appendUtf8(std::string& out, char32_t c) { utf8::append(out, c); }
inline std::string encodeUtf8(const std::vector<char32_t>& cps) { return utf8::encodeAll(cps); }

}  // namespace platform::ui
