/*
 * Escapes and restores text byte by byte, so "é" (C3 A9) becomes "%C3%A9". Decoding gives back the
 * encoded text when both calls use the same choice for spaces, since a real "+" is written as
 * "%2B".
 */
#include "net/EncodageURL.h"

namespace EncodageURL {
namespace {
bool garde(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}
int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
}  // namespace

std::string Encoder(std::string_view texte, bool espaceEnPlus) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(texte.size() * 3 / 2);
    for (char ch : texte) {
        // Without the cast, a byte above 127 could be negative and index kHex outside its bounds.
        const auto c = static_cast<unsigned char>(ch);
        if (garde(c)) {
            out += ch;
        } else if (c == ' ' && espaceEnPlus) {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string Decoder(std::string_view texte, bool plusEnEspace) {
    std::string out;
    out.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const char c = texte[i];
        // The length is tested before the digits are read. A broken escape such as "%4" or "%zz"
        // is copied as it stands.
        if (c == '%' && i + 2 < texte.size() && hex(texte[i + 1]) >= 0 && hex(texte[i + 2]) >= 0) {
            out += static_cast<char>(hex(texte[i + 1]) * 16 + hex(texte[i + 2]));
            i += 2;
        } else if (c == '+' && plusEnEspace) {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}
}  // namespace EncodageURL
