#include "net/Vigenere.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) && !defined(ZF_CHIFFRE_PORTABLE)
#define ZF_CHIFFRE_SSE2 1
#include <emmintrin.h>
#endif

#include "match3/model/LevelLinks.h"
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

// Text of one and two-byte units (ASCII and U+0080..U+00FF) is ciphered in
// blocks: for each byte of a block, its index in the cipher table, that is the
// row (the unit's key place counted from the block's first; the empty row
// `vide` for a continuation byte, read with its lead) above the code point (a
// pair's, at its lead byte). False when the block holds any other byte; a
// block whose last byte opens a pair reads one byte more (`avance`).
#if defined(ZF_CHIFFRE_SSE2)
constexpr std::size_t kBloc = 16;

bool indexerBloc(const unsigned char* p, unsigned vide, std::uint16_t* index, unsigned& avance, unsigned& unites) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i suite = _mm_cmpeq_epi8(_mm_and_si128(v, _mm_set1_epi8(static_cast<char>(0xC0))),
                                         _mm_set1_epi8(static_cast<char>(0x80)));
    const __m128i tete = _mm_cmpeq_epi8(_mm_and_si128(v, _mm_set1_epi8(static_cast<char>(0xFE))),
                                        _mm_set1_epi8(static_cast<char>(0xC2)));
    const unsigned haut = static_cast<unsigned>(_mm_movemask_epi8(v));
    const unsigned ms = static_cast<unsigned>(_mm_movemask_epi8(suite));
    const unsigned mt = static_cast<unsigned>(_mm_movemask_epi8(tete));
    const bool tete15 = (mt >> 15) != 0;
    if ((ms | mt) != haut || ms != ((mt << 1) & 0xFFFF) || (tete15 && (p[16] & 0xC0) != 0x80)) return false;
    const __m128i suivants = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
    const __m128i paire = _mm_or_si128(_mm_or_si128(_mm_slli_epi16(_mm_and_si128(v, _mm_set1_epi8(1)), 6),
                                                    _mm_and_si128(suivants, _mm_set1_epi8(0x3F))),
                                       _mm_set1_epi8(static_cast<char>(0x80)));
    const __m128i cps = _mm_or_si128(_mm_and_si128(tete, paire), _mm_andnot_si128(tete, v));
    // Units before each byte: a prefix sum of the bytes that open one.
    __m128i u = _mm_andnot_si128(suite, _mm_set1_epi8(1));
    u = _mm_add_epi8(u, _mm_slli_si128(u, 1));
    u = _mm_add_epi8(u, _mm_slli_si128(u, 2));
    u = _mm_add_epi8(u, _mm_slli_si128(u, 4));
    u = _mm_add_epi8(u, _mm_slli_si128(u, 8));
    u = _mm_sub_epi8(u, _mm_set1_epi8(1));
    const __m128i rangs =
        _mm_or_si128(_mm_and_si128(suite, _mm_set1_epi8(static_cast<char>(vide))), _mm_andnot_si128(suite, u));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(index), _mm_unpacklo_epi8(cps, rangs));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(index + 8), _mm_unpackhi_epi8(cps, rangs));
    avance = 16 + tete15;
    unites = (static_cast<unsigned>(_mm_extract_epi16(u, 7)) >> 8) + 1;
    return true;
}
#else
constexpr std::size_t kBloc = 8;

// The same eight bytes at a time in a 64-bit word, on any processor.
bool indexerBloc(const unsigned char* p, unsigned vide, std::uint16_t* index, unsigned& avance, unsigned& unites) {
    constexpr std::uint64_t kHaut = 0x8080808080808080ull, kBas = 0x7F7F7F7F7F7F7F7Full, kUn = 0x0101010101010101ull;
    std::uint64_t w = 0;
    for (int q = 7; q >= 0; --q) w = (w << 8) | p[q];
    const std::uint64_t haut = w & kHaut;
    const std::uint64_t suite = haut & ~(w << 1);
    const std::uint64_t x = (w & 0xFEFEFEFEFEFEFEFEull) ^ 0xC2C2C2C2C2C2C2C2ull;
    const std::uint64_t tete = ~(((x & kBas) + kBas) | x | kBas);  // bytes equal to C2 or C3
    const bool tete7 = (tete >> 63) != 0;
    if ((suite | tete) != haut || suite != (tete << 8) || (tete7 && (p[8] & 0xC0) != 0x80)) return false;
    const std::uint64_t suivants = (w >> 8) | (static_cast<std::uint64_t>(p[8]) << 56);
    const std::uint64_t paire = ((w & kUn) << 6) | (suivants & 0x3F3F3F3F3F3F3F3Full) | kHaut;
    const std::uint64_t mt = (tete >> 7) * 0xFF, ms = (suite >> 7) * 0xFF;
    const std::uint64_t cps = (w & ~mt) | (paire & mt);
    const std::uint64_t u = ((~suite & kHaut) >> 7) * kUn - kUn;
    const std::uint64_t rangs = (u & ~ms) | (vide * kUn & ms);
    for (unsigned q = 0; q < 8; ++q)
        index[q] = static_cast<std::uint16_t>(((cps >> (8 * q)) & 0xFF) | (((rangs >> (8 * q)) & 0xFF) << 8));
    avance = 8 + tete7;
    unites = static_cast<unsigned>(u >> 56) + 1;
    return true;
}
#endif

// The same cipher read from and written to UTF-8 directly, with table lookups
// only: each code point of the BMP is one unit, any other two units that stay
// as they are, and a malformed byte reads as U+FFFD, exactly as the text's
// 16-bit form would give.
//
// Replies are ASCII and Latin-1 (one or two bytes a unit): such text goes by
// blocks, with no branch on each unit's kind; anything else unit by unit.
std::string appliquerUtf8(std::string_view chaine, const std::vector<int>& k, const Alphabet& a, int sens) {
    const int n = a.taille();
    const std::size_t nk = k.size();
    std::vector<int> decalages(nk);
    for (std::size_t j = 0; j < nk; ++j) {
        int d = (sens * k[j]) % n;
        decalages[j] = d < 0 ? d + n : d;
    }
    // For each key place, the UTF-8 form that each unit below U+0100 becomes
    // (the ASCII and Latin-1 text the alphabets are made of): its bytes, then
    // their count in the fourth byte. A block's worth of rows more than the key
    // has, so the units of one block read their rows with no wrap.
    constexpr std::size_t kLigne = 256;
    const std::size_t lignes = nk + kBloc - 1;
    // The row after them is empty (nothing written); a block names its rows in
    // one byte, so very long keys go unit by unit.
    const std::size_t vide = lignes;
    const bool parBlocs = vide < 256;
    std::vector<std::uint32_t> table((lignes + 1) * kLigne);
    const auto entree = [](const char* o, std::size_t taille) {
        std::uint32_t e = static_cast<std::uint32_t>(taille) << 24;
        for (std::size_t q = 0; q < taille; ++q) e |= static_cast<std::uint32_t>(static_cast<unsigned char>(o[q])) << (8 * q);
        return e;
    };
    for (std::size_t j = 0; j < nk; ++j) {
        for (unsigned c = 0; c < 256; ++c) {
            std::uint32_t& t = table[j * kLigne + c];
            if (const int p = a.position(static_cast<char16_t>(c)); p >= 0) {
                const Alphabet::Octets& e = a.octets(p + decalages[j]);
                t = entree(e.b, e.n);
            } else if (c < 0x80) {
                const char o[] = {static_cast<char>(c)};
                t = entree(o, 1);
            } else {
                const char o[] = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
                t = entree(o, 2);
            }
        }
    }
    for (std::size_t r = nk; r < lignes; ++r)
        std::memcpy(&table[r * kLigne], &table[(r % nk) * kLigne], kLigne * sizeof(std::uint32_t));
    // Four bytes stored at once (the last one is overwritten or cut off).
    const auto ecrire = [](char* o, std::uint32_t e) {
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(o, &e, 4);
        } else {
            const unsigned char octets[4] = {static_cast<unsigned char>(e), static_cast<unsigned char>(e >> 8),
                                             static_cast<unsigned char>(e >> 16), 0};
            std::memcpy(o, octets, 4);
        }
        return o + (e >> 24);
    };
    // Most units take at most two bytes; the end is watched for the others.
    std::string out;
    out.resize(chaine.size() * 2 + 16);
    char* o = out.data();
    char* bout = out.data() + out.size();  // kept in a local: the stores through o could alias the string's fields
    std::size_t j = 0;
    const auto* b = reinterpret_cast<const unsigned char*>(chaine.data());
    const std::size_t taille = chaine.size();
    std::size_t i = 0;
    const auto agrandir = [&] {
        const std::size_t ecrit = static_cast<std::size_t>(o - out.data());
        out.resize(out.size() + (taille - i) * 3 + 24);
        o = out.data() + ecrit;
        bout = out.data() + out.size();
    };
    for (;;) {
        // Whole blocks while the output has room for a block of three-byte
        // units and a store's slack.
        while (parBlocs && i + kBloc + 1 <= taille && o + 3 * kBloc + 4 <= bout) {
            std::uint16_t index[kBloc];
            unsigned avance = 0, unites = 0;
            if (!indexerBloc(b + i, static_cast<unsigned>(vide - j), index, avance, unites)) break;
            const std::uint32_t* ligne = table.data() + j * kLigne;
#pragma GCC unroll 16
            for (std::size_t q = 0; q < kBloc; ++q) o = ecrire(o, ligne[index[q]]);
            i += avance;
            j += unites;
            while (j >= nk) j -= nk;
        }
        if (i >= taille) break;
        // Unit by unit up to the next block.
        for (const std::size_t arret = std::min(taille, i + kBloc); i < arret;) {
            if (o + 4 > bout) agrandir();
            const unsigned b0 = b[i];
            const unsigned b1 = i + 1 < taille ? b[i + 1] : 0;
            if (b0 < 0x80 || ((b0 & 0xFE) == 0xC2 && (b1 & 0xC0) == 0x80)) {
                const unsigned cp = b0 < 0x80 ? b0 : (((b0 & 0x1F) << 6) | (b1 & 0x3F));
                o = ecrire(o, table[j * kLigne + cp]);
                i += b0 < 0x80 ? 1 : 2;
                if (++j == nk) j = 0;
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
        }
        if (i >= taille) break;
        if (o + 3 * kBloc + 4 > bout) agrandir();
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

namespace {
std::string chiffrePreuve(std::string_view texte, std::string_view cle) { return Vigenere::CrypteVigenere(texte, cle, false); }
// The level model ciphers its proof with this cipher.
[[maybe_unused]] const bool chiffreDonne = (LevelLinks::Chiffre = &chiffrePreuve, true);
}  // namespace
