/*
 * Converts text both ways between UTF-8 and 16-bit units, one code point at a time. Each direction
 * decodes and checks a code point, then hands it to the append helper of the other encoding, which
 * checks nothing itself. Bad input becomes the replacement character and reading goes on, so
 * well-formed text survives a round trip while malformed text does not.
 */
#include "net/Utf16.h"

#include <cstdint>

namespace Utf16 {
namespace {
constexpr char32_t kRemplacement = 0xFFFD;

void ajouter16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        // U+1F600 leaves 0xF600: the top ten bits give 0xD83D, the low ten 0xDE00.
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

void ajouter8(std::string& out, char32_t cp) {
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
}  // namespace

std::u16string DepuisUtf8(std::string_view texte) {
    std::u16string out;
    // A byte never yields more than one unit, so the string does not grow past this.
    out.reserve(texte.size());
    std::size_t i = 0;
    const std::size_t n = texte.size();
    while (i < n) {
        const auto b0 = static_cast<std::uint8_t>(texte[i]);
        int suite = 0;
        char32_t cp = 0;
        // The smallest code point that needs this many bytes; E0 80 80 decodes to 0, below 0x800,
        // and is refused as overlong.
        char32_t min = 0;
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            // C0 and C1 could only open overlong forms, so they fall to the last branch with stray
            // continuation bytes.
            continue;
        } else if (b0 >= 0xC2 && b0 <= 0xDF) {
            suite = 1, cp = b0 & 0x1F, min = 0x80;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            suite = 2, cp = b0 & 0x0F, min = 0x800;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            suite = 3, cp = b0 & 0x07, min = 0x10000;
        } else {
            out.push_back(static_cast<char16_t>(kRemplacement));
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        bool ok = true;
        for (int k = 0; k < suite; ++k, ++j) {
            if (j >= n || (static_cast<std::uint8_t>(texte[j]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (static_cast<std::uint8_t>(texte[j]) & 0x3F);
        }
        // An encoded surrogate such as ED A0 80 is refused here, and its two continuation bytes
        // then fail alone, giving three replacements.
        if (!ok || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            // One replacement for the lead byte; the bytes after it are read again.
            out.push_back(static_cast<char16_t>(kRemplacement));
            ++i;
            continue;
        }
        ajouter16(out, cp);
        i = j;
    }
    return out;
}

std::string VersUtf8(std::u16string_view texte) {
    std::string out;
    // Only a starting size: one unit can take three bytes.
    out.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size(); ++i) {
        char32_t u = texte[i];
        // The bound is tested before the next unit is read, so a high surrogate ending the text is
        // replaced.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < texte.size() && texte[i + 1] >= 0xDC00 && texte[i + 1] <= 0xDFFF) {
            ajouter8(out, 0x10000 + ((u - 0xD800) << 10) + (texte[i + 1] - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            ajouter8(out, kRemplacement);
        } else {
            ajouter8(out, u);
        }
    }
    return out;
}

}  // namespace Utf16
