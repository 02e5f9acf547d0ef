/*
 * Checks the Texte helpers against fixed expected strings: durations, number grouping, name
 * casing, placeholder and tag handling, URL encoding and integer recognition. The fixture plugs
 * free functions into Texte as its text table and player sources, and two of them read the globals
 * g_first and g_last, so a test sets those before it asks for a feed text. The hooks are static
 * state in Texte; the destructor clears them, and a test may drop them midway to see what happens
 * without them. Tests whose result depends on a culture hold a ScopedCulture.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/Texte.h"
#include "platform/Culture.h"

using Strings = std::vector<std::string>;

namespace {

// An id outside the four duration units gives a visible text, so a wrong id shows up in the failed
// comparison.
std::string units(int id) {
    switch (id) {
    case Texte::COC_JOUR: return "j";
    case Texte::COC_HEURE: return "h";
    case Texte::COC_MINUTE: return "m";
    case Texte::COC_SECONDE: return "s";
    }
    return "NOT DEFINED " + std::to_string(id);
}

std::string g_first, g_last;
std::string firstName() { return g_first; }
std::string lastName() { return g_last; }
std::string piggyBank() { return "$1,234.00"; }
std::string language() { return "fr"; }

class TexteTest : public ::testing::Test {
protected:
    TexteTest() {
        Texte::SetTextLookup(&units);
        Texte::SetFeedSources({&firstName, &lastName, &piggyBank, &language});
    }
    ~TexteTest() override {
        Texte::SetTextLookup(nullptr);
        Texte::SetFeedSources({});
    }
};

}  // namespace

// The second argument caps how many non-zero units are written, from the largest down; zero units
// do not use it up. 86460 s is 1 day, 0 hours and 1 minute, so a cap of 2 gives "1j 1m".
TEST_F(TexteTest, CompactDurationKeepsTheFirstNonZeroUnits) {
    const struct {
        // 64 bits wide because 100000 days is 8,640,000,000 seconds, beyond a 32-bit int.
        std::int64_t t;
        int max;
        const char* out;
    } cases[] = {
        {86400 + 3600 + 60 + 1, 2, "1j 1h"}, {86400 + 60, 2, "1j 1m"}, {59, 2, "59s"},     {0, 2, ""},
        {-5, 2, ""},                         {3661, 3, "1h 1m 1s"},  {3661, 0, ""},        {7200, 2, "2h"},
        {3 * 86400 + 5, 2, "3j 5s"},         {90061, 1, "1j"},       {60, 2, "1m"},
        {int64_t{100000} * 86400, 2, "100000j"},
    };
    for (const auto& c : cases) EXPECT_EQ(Texte::ToCoCTime(c.t, c.max), c.out) << c.t << " max " << c.max;
    EXPECT_EQ(Texte::ToCoCTime(61, 2), "1m 1s");  // the int overload
    Texte::SetTextLookup(nullptr);                 // no text table yet: bare numbers
    EXPECT_EQ(Texte::ToCoCTime(61, 2), "1 1");
}

TEST_F(TexteTest, LargestUnitAtItsBorders) {
    // The suffixes bring their own leading space, since nothing is put between number and suffix.
    auto t = [](std::int64_t s) { return Texte::ToTimeString(s, " day", " days", " hour", " hours", " min", " mins", " sec", " secs"); };
    EXPECT_EQ(t(172799), "1 day");
    EXPECT_EQ(t(172800), "2 days");
    EXPECT_EQ(t(7199), "1 hour");
    EXPECT_EQ(t(7200), "2 hours");
    EXPECT_EQ(t(119), "1 min");
    EXPECT_EQ(t(120), "2 mins");
    EXPECT_EQ(t(1), "1 sec");
    EXPECT_EQ(t(2), "2 secs");
    EXPECT_EQ(t(0), "");
    EXPECT_EQ(t(-3), "");
}

TEST_F(TexteTest, SpacedStringPerCulture) {
    // Zero decimals leave the digits ungrouped; with decimals they are grouped the culture's way.
    // The French literals are split after each no-break space because the hex escape would
    // otherwise swallow the digits that follow.
    const struct {
        const char* culture;
        const char* plain;
        const char* two;
        const char* negOne;
    } cases[] = {
        {"en-US", "1234567", "1,234,567.00", "-1,234.0"},
        {"fr-FR", "1234567", "1\xC2\xA0" "234\xC2\xA0" "567,00", "-1\xC2\xA0" "234,0"},
        {"de-DE", "1234567", "1.234.567,00", "-1.234,0"},
        {"it-IT", "1234567", "1.234.567,00", "-1.234,0"},
    };
    for (const auto& c : cases) {
        platform::ScopedCulture culture(c.culture);
        EXPECT_EQ(Texte::ToSpacedString(1234567, 0), c.plain) << c.culture;
        EXPECT_EQ(Texte::ToSpacedString(std::int64_t{1234567}, 2), c.two) << c.culture;
        EXPECT_EQ(Texte::ToSpacedString(-1234, 1), c.negOne) << c.culture;
    }
    platform::ScopedCulture en("en-US");
    EXPECT_EQ(Texte::ToSpacedString(-42, 0), "-42");
    EXPECT_EQ(Texte::ToSpacedString(42, 12), "42");  // round-trip form of an integer
    EXPECT_EQ(Texte::ToSpacedString(1234.5, 2), "1,234.50");
    // 0.125 is exact in binary, so this is a true tie: it goes away from zero, where half-to-even
    // would give "0.12".
    EXPECT_EQ(Texte::ToSpacedString(0.125, 2), "0.13");
    EXPECT_EQ(Texte::ToSpacedString(1234.5, 0), "1235");
    EXPECT_EQ(Texte::ToSpacedString(0.1 + 0.2, -1), "0.30000000000000004");
}

TEST_F(TexteTest, NamesInTitleCase) {
    platform::ScopedCulture fr("fr-FR");
    EXPECT_EQ(Texte::ToNom("jean DUPONT", false), "Jean DUPONT");
    EXPECT_EQ(Texte::ToNom("jean DUPONT", true), "Jean Dupont");
    EXPECT_EQ(Texte::ToNom("ÉLODIE", true), "Élodie");
    EXPECT_EQ(Texte::ToNom(static_cast<const char*>(nullptr), true), "");
}

// Trailing spaces go first, then the word after the last space is cut to one letter, and the flag
// adds the point. A single word is kept whole and gets no point.
TEST_F(TexteTest, AbbreviatedLastName) {
    EXPECT_EQ(Texte::LeaveJuste1LetterLastName("Jean Pierre Dupont  ", true), "Jean Pierre D.");
    EXPECT_EQ(Texte::LeaveJuste1LetterLastName("Jean Pierre Dupont", false), "Jean Pierre D");
    EXPECT_EQ(Texte::LeaveJuste1LetterLastName("Zoé Élise", true), "Zoé É.");  // a whole letter, not a byte
    EXPECT_EQ(Texte::LeaveJuste1LetterLastName("Madonna ", true), "Madonna");
    EXPECT_EQ(Texte::LeaveJuste1LetterLastName("", true), "");
    EXPECT_EQ(Texte::LeaveJuste1LetterLastName("   ", true), "");
}

TEST_F(TexteTest, ReplaceInOrder) {
    // With fewer replacements than needles, the last one serves the rest, so "c" becomes "2" as
    // well.
    EXPECT_EQ(Texte::Replace("a b c", Strings{"a", "b", "c"}, Strings{"1", "2"}), "1 2 2");
    // Each step works on the previous result.
    EXPECT_EQ(Texte::Replace("{x}", Strings{"{x}", "{y}"}, Strings{"{y}", "Y"}), "Y");
    EXPECT_EQ(Texte::Replace("aaa", {"aa"}, {"b"}), "ba");
    EXPECT_EQ(Texte::Replace("same", Strings{}, Strings{"x"}), "same");
    EXPECT_EQ(Texte::Replace("same", Strings{"s"}, Strings{}), "same");
    // An empty needle is skipped: it neither loops nor inserts anything.
    EXPECT_EQ(Texte::Replace("abc", Strings{"", "b"}, Strings{"X", "Y"}), "aYc");
}

TEST_F(TexteTest, FeedPlaceholders) {
    g_first = "jEAN";
    g_last = "du pont";
    EXPECT_EQ(Texte::ReplaceFeed("{prenom} {PRENOM} {nom} {NOM} {montant_tirelire} {lang} {nb}", Strings{"{nb}"},
                                 Strings{"3"}, false),
              "Jean JEAN Du Pont DU PONT $1,234.00 fr 3");
    EXPECT_EQ(Texte::ReplaceFeed("<b>{prenom}</b> wins!", {}, {}, true), "Jean wins!");
    g_first.clear();
    g_last.clear();
    EXPECT_EQ(Texte::ReplaceFeed("[{prenom}{PRENOM}{nom}{NOM}]", {}, {}, false), "[]");
    // Without sources the placeholders are still replaced, by nothing, and do not show up raw.
    Texte::SetFeedSources({});
    EXPECT_EQ(Texte::ReplaceFeed("{lang}|{montant_tirelire}", {}, {}, false), "|");
}

TEST_F(TexteTest, RemoveTags) {
    // A tag needs at least one character inside and cannot hold another "<". So "<>x" stays, the
    // first ">" of "<>>x" counts as content, and "<<b>x" loses only "<b>".
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"<b>Bravo</b> !", "Bravo !"},
        {"a < b and c > d", "a  d"},  // everything from a "<" to the next ">"
        {"<p\nclass='x'>t</p>", "t"},
        {"<<b>x", "<x"},
        {"<>x", "<>x"},
        {"<>>x", "x"},
        {"no tags", "no tags"},
        {"open <only", "open <only"},
    };
    for (const auto& c : cases) EXPECT_EQ(Texte::RemoveHTMLTags(c.in), c.out) << c.in;
}

TEST_F(TexteTest, UrlEncode) {
    EXPECT_EQ(Texte::URLEncode("a b"), "a+b");
    EXPECT_EQ(Texte::URLEncode("@&;:<>=?\"'/\\!#%+$,{}|^[]`"),
              "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60");
    EXPECT_EQ(Texte::URLEncode("é\n~*()-_."), "%c3%a9%0a~*()-_.");
}

TEST_F(TexteTest, IsIntegerInTheInvariantCulture) {
    // German groups thousands with a point, so "1.000" would pass if the current culture were
    // used.
    platform::ScopedCulture de("de-DE");
    for (const char* yes : {"42", " -7 ", "+3", "12345678901234567890123"}) EXPECT_TRUE(Texte::IsInteger(yes)) << yes;
    for (const char* no : {"", "4.2", "1.000", "1,0", "x1", "- 1"}) EXPECT_FALSE(Texte::IsInteger(no)) << no;
}
