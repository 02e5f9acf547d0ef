/*
 * Checks the rules that the two cipher alphabets must meet, first on the built-in pair and then on
 * copies with one defect each. It also checks that plain HTTP to the loopback address has to be
 * switched on explicitly.
 */
#include "net/Settings.h"

#include <gtest/gtest.h>

#include "platform/Log.h"

TEST(Settings, BuiltInAlphabetsPassTheChecks) {
    EXPECT_EQ(Settings::ALPHABET_COMPLET.size(), 165u);
    EXPECT_EQ(Settings::ALPHABET_LIMITE.size(), 60u);
    EXPECT_TRUE(Settings::ProblemesAlphabets(Settings::ALPHABET_COMPLET, Settings::ALPHABET_LIMITE).empty());
    platform::ScopedLogCapture log;
    EXPECT_TRUE(Settings::VerifierAuDemarrage());
    EXPECT_EQ(log.sink.count(platform::LogLevel::Error), 0u);
}

TEST(Settings, BrokenAlphabetsAreReported) {
    const std::u16string complet(Settings::ALPHABET_COMPLET);
    const std::u16string limite(Settings::ALPHABET_LIMITE);
    // Works on its own copy, so the valid alphabet stays intact for the next row. The symbol to
    // replace must be present, because the result of find is used as an index unchecked. Replacing
    // keeps the length, so the size rule stays satisfied.
    const auto remplacer = [](std::u16string s, char16_t quoi, char16_t par) {
        s[s.find(quoi)] = par;
        return s;
    };
    // Swapping keeps the same symbols and length, so just the order rule is broken.
    const auto premier = [](std::u16string s, char16_t c) {
        const auto i = s.find(c);
        std::swap(s[0], s[i]);
        return s;
    };
    struct Cas {
        const char* nom;
        std::u16string complet, limite;
        const char* attendu;
    };
    const Cas cas[] = {
        {"full too short", complet.substr(1), limite, "164 symbols"},
        {"limited too long", complet, limite + u"\u00E9", "61 symbols"},
        {"duplicate", remplacer(complet, u'~', u'!'), limite, "appears twice"},
        {"control unit", remplacer(complet, u'~', u'\n'), limite, "U+000A does not survive"},
        {"surrogate", remplacer(complet, u'~', 0xD83D), limite, "U+D83D does not survive"},
        {"byte order mark", remplacer(complet, u'~', 0xFEFF), limite, "U+FEFF"},
        {"no brace", remplacer(complet, u'{', 0x4E00), limite, "no \"{\""},
        {"digit first", premier(complet, u'7'), limite, "a digit comes first"},
        {"limited lacks a digit", complet, remplacer(limite, u'5', u'-'), "limited alphabet: digit 5"},
        {"limited lacks a capital", complet, remplacer(limite, u'Q', u'-'), "letter Q"},
    };
    for (const auto& c : cas) {
        const auto problemes = Settings::ProblemesAlphabets(c.complet, c.limite);
        ASSERT_FALSE(problemes.empty()) << c.nom;
        bool trouve = false;
        // Looks through all the reported problems, since one change can break several rules and
        // their order is not fixed here.
        for (const auto& p : problemes) trouve = trouve || p.find(c.attendu) != std::string::npos;
        EXPECT_TRUE(trouve) << c.nom << ": " << problemes.front();
    }
}

TEST(Settings, LoopbackHttpIsOffByDefault) {
    EXPECT_FALSE(Settings::AutoriserHttpLoopback());
    Settings::SetAutoriserHttpLoopback(true);
    EXPECT_TRUE(Settings::AutoriserHttpLoopback());
    // The switch is global and would stay on for later tests.
    Settings::SetAutoriserHttpLoopback(false);
}
