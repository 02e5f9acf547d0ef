#include "net/Utf16.h"

#include "platform/Utf8.h"

namespace Utf16 {

std::u16string DepuisUtf8(std::string_view texte) {
    std::u16string out;
    out.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size();) {
        char32_t cp = platform::utf8::decode(texte, i);  // a bad byte reads as U+FFFD
        if (cp < 0x10000) {
            out.push_back(static_cast<char16_t>(cp));
        } else {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        }
    }
    return out;
}

std::string VersUtf8(std::u16string_view texte) {
    std::string out;
    out.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const char32_t u = texte[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < texte.size() && texte[i + 1] >= 0xDC00 && texte[i + 1] <= 0xDFFF) {
            platform::utf8::append(out, 0x10000 + ((u - 0xD800) << 10) + (texte[i + 1] - 0xDC00));
            ++i;
        } else {
            platform::utf8::append(out, u);  // an unpaired surrogate becomes U+FFFD
        }
    }
    return out;
}

}  // namespace Utf16
