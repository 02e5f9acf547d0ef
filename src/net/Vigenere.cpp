#include "net/Vigenere.h"

#include <array>
#include <cstdint>

#include "net/Settings.h"
#include "net/Utf16.h"

namespace {
// An alphabet with its reverse table: position of each unit, -1 outside.
class Alphabet {
public:
    explicit Alphabet(std::u16string_view symboles) : symboles_(symboles) {
        positions_.fill(-1);
        for (std::size_t i = 0; i < symboles_.size(); ++i)
            if (positions_[symboles_[i]] < 0) positions_[symboles_[i]] = static_cast<std::int16_t>(i);
    }
    int position(char16_t u) const { return positions_[u]; }
    int taille() const { return static_cast<int>(symboles_.size()); }
    char16_t symbole(int i) const { return symboles_[static_cast<std::size_t>(i)]; }

private:
    std::u16string_view symboles_;
    std::array<std::int16_t, 0x10000> positions_{};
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
    return Utf16::VersUtf8(Crypte(Utf16::DepuisUtf8(chaine), Utf16::DepuisUtf8(cle), limite));
}

std::string Vigenere::DecrypteVigenere(std::string_view chaine, std::string_view cle, bool limite) {
    return Utf16::VersUtf8(Decrypte(Utf16::DepuisUtf8(chaine), Utf16::DepuisUtf8(cle), limite));
}
