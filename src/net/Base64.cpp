/*
 * Turns bytes into padded Base64 text and back, moving three bytes at a time through a 24-bit
 * number read as four 6-bit symbols. No key is involved, despite the method names. Decrypt is
 * strict: spaces, line breaks, missing padding or foreign symbols refuse the whole text.
 */
#include "net/Base64.h"

#include <cstdint>

namespace {
constexpr char kSymboles[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int valeur(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

std::string Base64::Encrypt(std::string_view value) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 symbols.
    out.reserve((value.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < value.size(); i += 3) {
        // The cast to uint8_t comes first because a signed char from 0x80 up would otherwise
        // spread its sign over the higher bits.
        const std::uint32_t v = (std::uint32_t(std::uint8_t(value[i])) << 16) |
                                (std::uint32_t(std::uint8_t(value[i + 1])) << 8) | std::uint8_t(value[i + 2]);
        out += kSymboles[(v >> 18) & 63];
        out += kSymboles[(v >> 12) & 63];
        out += kSymboles[(v >> 6) & 63];
        out += kSymboles[v & 63];
    }
    const std::size_t reste = value.size() - i;
    if (reste == 1) {
        // A lone byte fills two symbols, the second padded with zero bits: "M" (0x4D) gives 19 and
        // 16, hence "TQ==".
        const std::uint32_t v = std::uint32_t(std::uint8_t(value[i])) << 16;
        out += kSymboles[(v >> 18) & 63];
        out += kSymboles[(v >> 12) & 63];
        out += "==";
    } else if (reste == 2) {
        const std::uint32_t v = (std::uint32_t(std::uint8_t(value[i])) << 16) | (std::uint32_t(std::uint8_t(value[i + 1])) << 8);
        out += kSymboles[(v >> 18) & 63];
        out += kSymboles[(v >> 12) & 63];
        out += kSymboles[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::optional<std::string> Base64::Decrypt(std::string_view value) {
    // Empty text passes and decodes to an empty string, not to nullopt.
    if (value.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(value.size() / 4 * 3);
    for (std::size_t i = 0; i < value.size(); i += 4) {
        const bool dernier = i + 4 == value.size();
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = value[i + k];
            // Padding is accepted only in the last two places of the last group, and once it
            // starts no symbol may follow: "TQ=A" is refused.
            if (c == '=' && dernier && k >= 2) {
                v[k] = 0;
                ++pad;
            } else if (pad > 0 || (v[k] = valeur(c)) < 0) {
                return std::nullopt;
            }
        }
        // "TQ==" gives 0x4D0000 and decodes to "M"; "TR==" gives 0x4D1000, whose low 16 bits
        // aren't zero, and is refused.
        const std::uint32_t n = (std::uint32_t(v[0]) << 18) | (std::uint32_t(v[1]) << 12) | (std::uint32_t(v[2]) << 6) | v[3];
        // Bits under the padding must be zero, so each text has one decoding.
        if ((pad == 1 && (n & 0xFF)) || (pad == 2 && (n & 0xFFFF))) return std::nullopt;
        out += static_cast<char>((n >> 16) & 0xFF);
        if (pad < 2) out += static_cast<char>((n >> 8) & 0xFF);
        if (pad < 1) out += static_cast<char>(n & 0xFF);
    }
    return out;
}
