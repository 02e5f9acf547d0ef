/*
 * Converts between UTF-8 bytes and code points, one sequence at a time. The readers all go through
 * the single decoder, and the encoders all go through the single appender, so both directions
 * share one test for what a scalar value is. The decoder reads its first byte unchecked, so a
 * caller keeps the position below the text's size, as the loops here do.
 */
#include "platform/Utf8.h"

namespace platform::utf8 {

char32_t decode(std::string_view text, std::size_t& pos) {
    const auto b0 = static_cast<unsigned char>(text[pos]);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    std::size_t len = 0;
    char32_t cp = 0;
    // The smallest value that needs this length; a smaller result is an overlong form. The bytes
    // C0 80 give 0, below 0x80, and are refused.
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        ++pos;
        return kReplacement;
    }
    if (pos + len > text.size()) {
        ++pos;
        return kReplacement;
    }
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(text[pos + k]);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return kReplacement;
        }
        // Each continuation byte adds six low bits: E2 82 AC starts as 2, becomes 0x82, then
        // 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || !isScalar(cp)) {
        ++pos;
        return kReplacement;
    }
    pos += len;
    return cp;
}

void append(std::string& out, char32_t cp) {
    if (!isScalar(cp)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string encode(char32_t cp) {
    std::string s;
    append(s, cp);
    return s;
}

std::vector<char32_t> decodeAll(std::string_view text) {
    std::vector<char32_t> out;
    // A code point takes at least one byte, so the byte count is an upper bound and the vector
    // never regrows.
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) out.push_back(decode(text, pos));
    return out;
}

std::string encodeAll(const std::vector<char32_t>& cps) {
    std::string s;
    s.reserve(cps.size());
    for (char32_t c : cps) append(s, c);
    return s;
}

bool isValid(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        // A real U+FFFD in the text decodes to the same value as an error, so the source bytes
        // tell the two apart.
        if (decode(text, pos) == kReplacement && text.substr(start, 3) != "\xEF\xBF\xBD") return false;
    }
    return true;
}

std::size_t sequenceLength(std::string_view text, std::size_t pos) {
    std::size_t p = pos;
    decode(text, p);
    return p - pos;
}

}  // namespace platform::utf8
