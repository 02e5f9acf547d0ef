#pragma once
#include <string>
#include <string_view>

// Server or social text (a subject, a time, a name) set into rich text: every
// "<" is followed by an invisible word joiner, so nothing in it reads as a tag.
inline std::string TexteBrut(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        out += c;
        if (c == '<') out += "\xE2\x81\xA0";
    }
    return out;
}
