#include "net/Vigenere.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "net/Settings.h"
#include "net/Utf16.h"
#include "platform/Utf8.h"

namespace {
// An alphabet with its tables: the position of each unit (-1 outside), and the
// UTF-8 form of each symbol written twice over, so that a position plus a shift
// already reduced to 0..n-1 needs no division.
class Alphabet {
public:
    struct Octets {
        std::uint8_t n = 0;
        char b[3] = {};
    };

    explicit Alphabet(std::u16string_view symboles) : symboles_(symboles) {
        positions_.fill(-1);
        for (std::size_t i = 0; i < symboles_.size(); ++i)
            if (positions_[symboles_[i]] < 0) positions_[symboles_[i]] = static_cast<std::int16_t>(i);
        sansSurrogats_ = true;
        doubles_.resize(2 * symboles_.size());
        for (std::size_t i = 0; i < doubles_.size(); ++i) {
            const char16_t u = symboles_[i % symboles_.size()];
            if (u >= 0xD800 && u <= 0xDFFF) sansSurrogats_ = false;
            std::string e;
            platform::utf8::append(e, u);
            doubles_[i].n = static_cast<std::uint8_t>(e.size());
            for (std::size_t k = 0; k < e.size() && k < 3; ++k) doubles_[i].b[k] = e[k];
        }
    }
    int position(char16_t u) const { return positions_[u]; }
    int taille() const { return static_cast<int>(symboles_.size()); }
    char16_t symbole(int i) const { return symboles_[static_cast<std::size_t>(i)]; }
    // The UTF-8 form of symbol (i mod n), for 0 <= i < 2n.
    const Octets& octets(int i) const { return doubles_[static_cast<std::size_t>(i)]; }
    // Without surrogates a unit outside the BMP never moves, so UTF-8 text can
    // be ciphered in place of its 16-bit units.
    bool sansSurrogats() const { return sansSurrogats_ && !symboles_.empty(); }

private:
    std::u16string_view symboles_;
    std::array<std::int16_t, 0x10000> positions_{};
    std::vector<Octets> doubles_;
    bool sansSurrogats_ = false;
};

const Alphabet& alphabet(bool limite) {
    static const Alphabet complet(Settings::ALPHABET_COMPLET);
    static const Alphabet limitee(Settings::ALPHABET_LIMITE);
    return limite ? limitee : complet;
}

char16_t decaler(const Alphabet& a, char16_t carac, int decale) {
    const int p = a.position(carac);
    const int n = a.taille();
    if (p < 0 || n == 0) return carac;
    int q = (p + decale % n) % n;
    if (q < 0) q += n;
    return a.symbole(q);
}

// The same cipher read from and written to UTF-8 directly, with table lookups
// only: each code point of the BMP is one unit, any other two units that stay
// as they are, and a malformed byte reads as U+FFFD, exactly as the text's
// 16-bit form would give.
std::string appliquerUtf8(std::string_view chaine, const std::vector<int>& k, const Alphabet& a, int sens) {
    const int n = a.taille();
    const std::size_t nk = k.size();
    std::vector<int> decalages(nk);
    for (std::size_t j = 0; j < nk; ++j) {
        int d = (sens * k[j]) % n;
        decalages[j] = d < 0 ? d + n : d;
    }
    // For each key place, the UTF-8 form that each unit below U+0100 becomes
    // (the ASCII and Latin-1 text the alphabets are made of).
    struct Entree {
        char b[3];
        std::uint8_t n;
    };
    std::vector<Entree> table(nk * 256);
    for (std::size_t j = 0; j < nk; ++j) {
        for (unsigned c = 0; c < 256; ++c) {
            Entree& t = table[j * 256 + c];
            if (const int p = a.position(static_cast<char16_t>(c)); p >= 0) {
                const Alphabet::Octets& e = a.octets(p + decalages[j]);
                t = {{e.b[0], e.b[1], e.b[2]}, e.n};
            } else if (c < 0x80) {
                t = {{static_cast<char>(c), 0, 0}, 1};
            } else {
                t = {{static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F)), 0}, 2};
            }
        }
    }
    // Most units take at most two bytes; the end is watched for the others.
    std::string out;
    out.resize(chaine.size() * 2 + 8);
    char* o = out.data();
    char* fin = out.data() + out.size() - 4;
    std::size_t j = 0;
    const Entree* tj = table.data();
    const auto* b = reinterpret_cast<const unsigned char*>(chaine.data());
    const std::size_t taille = chaine.size();
    for (std::size_t i = 0; i < taille;) {
        if (o > fin) {
            const std::size_t ecrit = static_cast<std::size_t>(o - out.data());
            out.resize(out.size() + (taille - i) * 3 + 8);
            o = out.data() + ecrit;
            fin = out.data() + out.size() - 4;
        }
        const unsigned b0 = b[i];
        const unsigned b1 = i + 1 < taille ? b[i + 1] : 0;
        const bool deux = (b0 & 0xFE) == 0xC2 && (b1 & 0xC0) == 0x80;
        if (b0 < 0x80 || deux) {
            // One table read a unit, no branch on its kind.
            const unsigned cp = deux ? (((b0 & 0x1F) << 6) | (b1 & 0x3F)) : b0;
            const Entree& e = tj[cp];
            std::memcpy(o, &e, 4);
            o += e.n;
            i += 1 + deux;
            if (++j == nk) {
                j = 0;
                tj = table.data();
            } else {
                tj += 256;
            }
            continue;
        }
        const char32_t cp = platform::utf8::decode(chaine, i);
        std::string e;
        std::size_t pas = 1;
        if (cp >= 0x10000) {
            // Two units outside the alphabet: copied, two key places used.
            platform::utf8::append(e, cp);
            pas = 2;
        } else if (const int p = a.position(static_cast<char16_t>(cp)); p >= 0) {
            e.assign(a.octets(p + decalages[j]).b, a.octets(p + decalages[j]).n);
        } else {
            platform::utf8::append(e, cp);
        }
        std::memcpy(o, e.data(), e.size());
        o += e.size();
        j = (j + pas) % nk;
        tj = table.data() + j * 256;
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
}

std::string appliquerTexte(std::string_view chaine, std::string_view cle, bool limite, int sens) {
    const Alphabet& a = alphabet(limite);
    if (!chaine.empty() && !cle.empty() && a.sansSurrogats())
        return appliquerUtf8(chaine, Vigenere::GetCleCodage(Utf16::DepuisUtf8(cle), limite), a, sens);
    const std::u16string texte = Utf16::DepuisUtf8(chaine), k = Utf16::DepuisUtf8(cle);
    return Utf16::VersUtf8(sens > 0 ? Vigenere::Crypte(texte, k, limite) : Vigenere::Decrypte(texte, k, limite));
}

std::u16string appliquer(std::u16string_view chaine, std::u16string_view cle, bool limite, int sens) {
    if (chaine.empty()) return {};
    // No caller ciphers with an empty key; the text then goes through unchanged.
    if (cle.empty()) return std::u16string(chaine);
    const Alphabet& a = alphabet(limite);
    const std::vector<int> k = Vigenere::GetCleCodage(cle, limite);
    std::u16string out;
    out.resize(chaine.size());
    for (std::size_t j = 0; j < chaine.size(); ++j) out[j] = decaler(a, chaine[j], sens * k[j % k.size()]);
    return out;
}
}  // namespace

std::vector<int> Vigenere::GetCleCodage(std::u16string_view cle, bool limite) {
    const Alphabet& a = alphabet(limite);
    std::vector<int> k;
    k.reserve(cle.size());
    for (char16_t u : cle) {
        const int p = a.position(u);
        k.push_back(p < 0 ? 1 : p);
    }
    return k;
}

char16_t Vigenere::GetCharDecale(char16_t carac, int decale, bool limite) {
    return decaler(alphabet(limite), carac, decale);
}

std::u16string Vigenere::Crypte(std::u16string_view chaine, std::u16string_view cle, bool limite) {
    return appliquer(chaine, cle, limite, +1);
}

std::u16string Vigenere::Decrypte(std::u16string_view chaine, std::u16string_view cle, bool limite) {
    return appliquer(chaine, cle, limite, -1);
}

std::string Vigenere::CrypteVigenere(std::string_view chaine, std::string_view cle, bool limite) {
    return appliquerTexte(chaine, cle, limite, +1);
}

std::string Vigenere::DecrypteVigenere(std::string_view chaine, std::string_view cle, bool limite) {
    return appliquerTexte(chaine, cle, limite, -1);
}
