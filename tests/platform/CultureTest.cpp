/*
 * Checks the number marks and letter-case rules of cultures looked up by name, and the scoped
 * change of the current culture.
 */
#include <gtest/gtest.h>

#include "platform/Culture.h"

using platform::Culture;

TEST(Culture, KnownCulturesHaveTheirNumberMarks) {
    const struct {
        const char* name;
        const char* decimal;
        const char* group;
    } cases[] = {{"en-US", ".", ","}, {"fr-FR", ",", "\xC2\xA0"}, {"de-DE", ",", "."}, {"it-IT", ",", "."}, {"", ".", ","}};
    for (const auto& c : cases) {
        const auto& nf = Culture::byName(c.name).numbers();
        EXPECT_EQ(nf.decimalSeparator, c.decimal) << c.name;
        EXPECT_EQ(nf.groupSeparator, c.group) << c.name;
        EXPECT_EQ(nf.negativeSign, "-") << c.name;
    }
    // The addresses are compared: an unknown name gives the invariant culture object itself, not a
    // copy.
    EXPECT_EQ(&Culture::byName("xx-YY"), &Culture::invariant());
}

TEST(Culture, ScopedCultureRestoresThePreviousOne) {
    const std::string before = Culture::current().name();
    {
        platform::ScopedCulture de("de-DE");
        EXPECT_EQ(Culture::current().name(), "de-DE");
        {
            // Scopes nest, so each has to put back the culture it found, not a fixed default.
            platform::ScopedCulture fr("fr-FR");
            EXPECT_EQ(Culture::current().name(), "fr-FR");
        }
        EXPECT_EQ(Culture::current().name(), "de-DE");
    }
    EXPECT_EQ(Culture::current().name(), before);
}

TEST(Culture, CaseMappingsAreOneToOne) {
    const auto& c = Culture::invariant();
    // ß stays because its usual capital form is two letters, which a one-to-one mapping cannot
    // give.
    EXPECT_EQ(c.toUpper("élise straße ÿ"), "ÉLISE STRAßE Ÿ");
    // The last Σ becomes σ and not the word-end form ς: a letter is mapped without a look at its
    // neighbours.
    EXPECT_EQ(c.toLower("ÉLODIE ŁUKASZ ΣΑΣ ПЁТР"), "élodie łukasz σασ пётр");
    EXPECT_EQ(c.toUpper("\xFF\xFEok"), "\xFF\xFEOK");  // bytes that are not UTF-8 pass unchanged
}

TEST(Culture, TitleCaseKeepsWordsInCapitals) {
    // A word all in capitals is kept, while jEAN is lowered and then capitalised. A hyphen starts
    // a new word, but an apostrophe or a digit does not, hence O'neil and R2d2.
    const auto& c = Culture::byName("fr-FR");
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"jean dupont", "Jean Dupont"},     {"jEAN-pierre", "Jean-Pierre"}, {"NASA rocks", "NASA Rocks"},
        {"élise o'neil", "Élise O'neil"},  {"r2d2 x", "R2d2 X"},           {"  deux  mots ", "  Deux  Mots "},
        {"", ""},
    };
    for (const auto& t : cases) EXPECT_EQ(c.toTitleCase(t.in), t.out) << t.in;
}
