#include "net/Vigenere.h"

#include <gtest/gtest.h>

#include "net/ControllerExternalData.h"
#include "net/Settings.h"
#include "net/Utf16.h"
#include "platform/Random.h"

namespace {
const std::u16string_view kComplet = Settings::ALPHABET_COMPLET;
const std::u16string_view kLimite = Settings::ALPHABET_LIMITE;

std::u16string u(std::initializer_list<char16_t> units) { return std::u16string(units); }

// A random valid Unicode text as UTF-8: ASCII, alphabet symbols, other BMP
// characters and characters beyond the BMP (two units each).
std::string texteAleatoire(platform::Rng& rng, int longueur) {
    std::u16string s;
    for (int i = 0; i < longueur; ++i) {
        switch (rng.range(0, 5)) {
            case 0: s.push_back(static_cast<char16_t>(rng.range(0x20, 0x7F))); break;
            case 1: s.push_back(kComplet[static_cast<std::size_t>(rng.range(0, int(kComplet.size())))]); break;
            case 2: s.push_back(kLimite[static_cast<std::size_t>(rng.range(0, int(kLimite.size())))]); break;
            case 3: {
                int cp = rng.range(0x80, 0xD800);
                s.push_back(static_cast<char16_t>(cp));
                break;
            }
            default: {
                char32_t cp = static_cast<char32_t>(rng.range(0x10000, 0x110000)) - 0x10000;
                s.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
                s.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
            }
        }
    }
    return Utf16::VersUtf8(s);
}
}  // namespace

TEST(Vigenere, RoundTripsRandomUnicodeOverBothAlphabets) {
    platform::Rng rng(1234);
    for (bool limite : {false, true}) {
        for (int n = 0; n < 300; ++n) {
            const std::string texte = texteAleatoire(rng, rng.range(0, 60));
            // Request keys are digits; the other users key with any text.
            const std::string cle = n % 2 ? ControllerExternalData::GetSecureKey(rng.range(999, 99999999))
                                          : texteAleatoire(rng, rng.range(1, 12));
            const std::string chiffre = Vigenere::CrypteVigenere(texte, cle, limite);
            EXPECT_EQ(Utf16::DepuisUtf8(chiffre).size(), Utf16::DepuisUtf8(texte).size());
            EXPECT_EQ(Vigenere::DecrypteVigenere(chiffre, cle, limite), texte) << "limite " << limite << " cle " << cle;
        }
    }
}

TEST(Vigenere, HandVectors) {
    const auto A = [](std::size_t i) { return kComplet[i]; };
    const char16_t hors = 0x4E00;  // in neither alphabet
    struct Cas {
        const char* nom;
        std::u16string texte, cle, attendu;
    };
    const Cas cas[] = {
        // Shifts 1, 2, 3: the unit outside the alphabet is copied and uses up shift 2.
        {"outside unit consumes a key position", u({A(0), hors, A(0)}), u({A(1), A(2), A(3)}), u({A(1), hors, A(3)})},
        {"key unit outside the alphabet shifts by 1", u({A(5), A(5)}), u({hors, A(4)}), u({A(6), A(9)})},
        {"short key repeats", u({A(0), A(0), A(0), A(0)}), u({A(1), A(2)}), u({A(1), A(2), A(1), A(2)})},
        {"long key uses its first units", u({A(0)}), u({A(7), A(8), A(9)}), u({A(7)})},
        {"shift wraps past the end", u({A(164)}), u({A(2)}), u({A(1)})},
        {"empty text", u({}), u({A(3)}), u({})},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(Vigenere::Crypte(c.texte, c.cle, false), c.attendu) << c.nom;
        EXPECT_EQ(Vigenere::Decrypte(c.attendu, c.cle, false), c.texte) << c.nom;
    }
}

TEST(Vigenere, KeyShiftsAndSingleUnitShift) {
    EXPECT_EQ(Vigenere::GetCleCodage(u({kComplet[0], kComplet[42], 0x4E00}), false), (std::vector<int>{0, 42, 1}));
    EXPECT_EQ(Vigenere::GetCleCodage(u({kLimite[59], kComplet[0]}), true),
              (std::vector<int>{59, int(kLimite.find(kComplet[0]) == std::u16string_view::npos
                                            ? 1
                                            : kLimite.find(kComplet[0]))}));
    EXPECT_EQ(Vigenere::GetCharDecale(kComplet[0], -1, false), kComplet[164]);
    EXPECT_EQ(Vigenere::GetCharDecale(kComplet[10], 165, false), kComplet[10]);
    EXPECT_EQ(Vigenere::GetCharDecale(kComplet[10], -330 - 3, false), kComplet[7]);
    EXPECT_EQ(Vigenere::GetCharDecale(kLimite[58], 3, true), kLimite[1]);
    EXPECT_EQ(Vigenere::GetCharDecale(u'\u4E00', 5, true), u'\u4E00');
}

TEST(Vigenere, AlphabetsGiveDifferentResults) {
    // Digits sit in both alphabets at different places.
    const std::string texte = "0123456789";
    const std::string cle = "31415926";
    EXPECT_NE(Vigenere::CrypteVigenere(texte, cle, false), Vigenere::CrypteVigenere(texte, cle, true));
    // A unit only in the full alphabet passes through the limited one unchanged.
    EXPECT_EQ(Vigenere::CrypteVigenere("{", cle, true), "{");
    EXPECT_NE(Vigenere::CrypteVigenere("{", cle, false), "{");
}

TEST(Vigenere, CipheredJsonNeverStartsWithBrace) {
    // A reply is taken as ciphered only when it does not start with "{": every
    // digit a key may start with must move the brace.
    for (char d = '0'; d <= '9'; ++d) {
        const std::string cle = std::string(1, d) + "0000000";
        EXPECT_NE(Vigenere::CrypteVigenere("{\"a\":1}", cle, false).substr(0, 1), "{") << d;
    }
}

TEST(Vigenere, GoldenVectorPinsTheAlphabets) {
    // The server deciphers with the same alphabets; this text changes if either does.
    EXPECT_EQ(Vigenere::CrypteVigenere("{\"xml_id\":12,\"uid\":\"abc\"}", "00001234", false),
              "^fr5w!\u00F5Of[\u00DD\u00F9\u00CC\u00E0" "C\u00D3Yf[f\u00F7\u00D5\u00F9\u00D5t");
    EXPECT_EQ(Vigenere::CrypteVigenere("123-456-7", "123-456-7", true), "pGW-sAV-7");
}

TEST(SecureKey, PadsAndCuts) {
    struct Cas {
        std::int32_t id;
        const char* cle;
    };
    const Cas cas[] = {
        {0, "00000000"},         {7, "00000007"},        {999, "00000999"},
        {12345678, "12345678"},  {99999998, "99999998"}, {123456789, "12345678"},
        {2147483647, "21474836"}, {-5, "000000-5"},
    };
    for (const auto& c : cas) EXPECT_EQ(ControllerExternalData::GetSecureKey(c.id), c.cle) << c.id;
}

TEST(Utf16, MalformedInputBecomesReplacement) {
    EXPECT_EQ(Utf16::DepuisUtf8("a\xFF" "b"), (std::u16string{u'a', 0xFFFD, u'b'}));
    EXPECT_EQ(Utf16::DepuisUtf8("\xE2\x82"), (std::u16string{0xFFFD, 0xFFFD}));
    EXPECT_EQ(Utf16::DepuisUtf8("\xED\xA0\x80"), (std::u16string{0xFFFD, 0xFFFD, 0xFFFD}));  // encoded surrogate
    EXPECT_EQ(Utf16::VersUtf8(std::u16string{0xD800, u'x'}), "\xEF\xBF\xBDx");
    EXPECT_EQ(Utf16::VersUtf8(Utf16::DepuisUtf8("é€𝄞")), "é€𝄞");
    EXPECT_EQ(Utf16::DepuisUtf8("𝄞").size(), 2u);
}

// The UTF-8 texts are ciphered without their 16-bit form, and must give what
// the unit-by-unit cipher gives, malformed bytes included.
TEST(Vigenere, TextFormMatchesTheUnitByUnitCipher) {
    platform::Rng rng(77);
    const std::string malformes[] = {"\xff", "\xc3", "\xe2\x82", "\xed\xa0\x80", "\xf0\x9f\x98", "\x80", "\xc0\xaf"};
    for (bool limite : {false, true}) {
        for (int n = 0; n < 400; ++n) {
            std::string texte = texteAleatoire(rng, rng.range(0, 80));
            if (n % 3 == 0) texte.insert(static_cast<std::size_t>(rng.range(0, int(texte.size()) + 1)), malformes[n % 7]);
            const std::string cle = n % 2 ? ControllerExternalData::GetSecureKey(rng.range(0, 99999999))
                                          : texteAleatoire(rng, rng.range(0, 12));
            const std::u16string t = Utf16::DepuisUtf8(texte), k = Utf16::DepuisUtf8(cle);
            EXPECT_EQ(Vigenere::CrypteVigenere(texte, cle, limite), Utf16::VersUtf8(Vigenere::Crypte(t, k, limite)));
            EXPECT_EQ(Vigenere::DecrypteVigenere(texte, cle, limite), Utf16::VersUtf8(Vigenere::Decrypte(t, k, limite)));
        }
    }
}

// Reply-like text (ASCII and Latin-1, now and then another character or a
// stray byte) is ciphered by blocks; every way into and out of a block, key
// lengths that wrap inside one and a key too long for them give what the
// unit-by-unit cipher gives.
TEST(Vigenere, BlockedTextMatchesTheUnitByUnitCipher) {
    platform::Rng rng(2024);
    const std::string rares[] = {"\xff", "\xc3", "\x80", "\xc4\x80", "€", "𝄞", "\xc2", "\xe2\x82"};
    for (bool limite : {false, true}) {
        for (int n = 0; n < 600; ++n) {
            std::string texte;
            const int longueur = rng.range(0, 120);
            for (int c = 0; c < longueur; ++c) {
                const int tirage = rng.range(0, 100);
                if (tirage < 55) texte.push_back(static_cast<char>(rng.range(0x20, 0x7F)));
                else if (tirage < 97) texte += Utf16::VersUtf8(std::u16string(1, static_cast<char16_t>(rng.range(0xA0, 0x100))));
                else texte += rares[static_cast<std::size_t>(rng.range(0, 8))];
            }
            const int tailleCle = n % 50 == 0 ? 300 : rng.range(1, 20);
            std::string cle;
            for (int c = 0; c < tailleCle; ++c) cle.push_back(static_cast<char>(rng.range(0x21, 0x7F)));
            const std::u16string t = Utf16::DepuisUtf8(texte), k = Utf16::DepuisUtf8(cle);
            ASSERT_EQ(Vigenere::CrypteVigenere(texte, cle, limite), Utf16::VersUtf8(Vigenere::Crypte(t, k, limite)))
                << "n " << n;
            ASSERT_EQ(Vigenere::DecrypteVigenere(texte, cle, limite), Utf16::VersUtf8(Vigenere::Decrypte(t, k, limite)))
                << "n " << n;
        }
    }
}
