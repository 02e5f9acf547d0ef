/*
 * Builds display strings from plain values, taking unit words and player values through function
 * pointers that SetTextLookup and SetFeedSources store in two file-level variables. A pointer
 * still null reads as an empty string, so a text built before installation merely lacks those
 * words. ReplaceFeed has the longest path: it fetches the player values, shapes names with ToNom,
 * fills the placeholders, passes the caller's lists to Replace and may finish in RemoveHTMLTags.
 * Number formatting and letter case are left to the platform's number and culture helpers.
 */
#include "foundation/Texte.h"

#include "platform/Culture.h"
#include "platform/NumberText.h"
#include "platform/Utf8.h"

namespace {

// Both variables are read afresh on each call, so a source installed later shows in the next text
// built.
Texte::TextLookup g_lookup = nullptr;
Texte::FeedSources g_feed;

std::string lookup(int id) { return g_lookup ? g_lookup(id) : std::string(); }
std::string from(Texte::TextSource source) { return source ? source() : std::string(); }

// Replaces in one pass from left to right and never rescans what it inserted, so a replacement may
// contain its own needle. Matches do not overlap: "aa" replaced by "b" turns "aaa" into "ba".
void replaceAll(std::string& text, std::string_view needle, std::string_view by) {
    // An empty needle matches at every position without moving the search forward, so the loop
    // below would never end.
    if (needle.empty()) return;
    std::size_t pos = text.find(needle);
    if (pos == std::string::npos) return;
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    while (pos != std::string::npos) {
        out.append(text, from, pos - from);
        out.append(by);
        from = pos + needle.size();
        pos = text.find(needle, from);
    }
    out.append(text, from, std::string::npos);
    text = std::move(out);
}

}  // namespace

void Texte::SetTextLookup(TextLookup l) { g_lookup = l; }
void Texte::SetFeedSources(const FeedSources& sources) { g_feed = sources; }

// Each flag is true while its hook is still null, not once it is installed.
platform::HookStates Texte::Hooks() {
    return {{"Texte.TextLookup", g_lookup == nullptr},
            {"Texte.FeedSources.firstName", g_feed.firstName == nullptr},
            {"Texte.FeedSources.lastName", g_feed.lastName == nullptr},
            {"Texte.FeedSources.piggyBank", g_feed.piggyBank == nullptr},
            {"Texte.FeedSources.language", g_feed.language == nullptr}};
}

std::string Texte::ToCoCTime(std::int64_t time, int max) {
    if (time <= 0 || max <= 0) return "";
    const std::int64_t days = time / 86400;
    const std::int64_t rest1 = time - days * 86400;
    const std::int64_t hours = rest1 / 3600;
    const std::int64_t rest2 = rest1 - hours * 3600;
    const std::int64_t minutes = rest2 / 60;
    const std::int64_t seconds = rest2 - minutes * 60;
    std::string out;
    int count = 0;
    // Counts a unit only when it is present, so a zero unit in the middle does not use up a place:
    // 3605 seconds with max 2 gives 1 hour and 5 seconds. Once max units are written, later ones
    // still count but add no text.
    auto unit = [&](bool met, std::int64_t n, int textId) {
        if (!met) return;
        if (count < max) out += std::to_string(n) + lookup(textId) + " ";
        ++count;
    };
    unit(time >= 86400, days, COC_JOUR);
    unit(rest1 >= 3600, hours, COC_HEURE);
    unit(rest2 >= 60, minutes, COC_MINUTE);
    if (seconds > 0 && count < max) out += std::to_string(seconds) + lookup(COC_SECONDE) + " ";
    // Each unit was written with a space after it; this removes the last one.
    if (!out.empty()) out.pop_back();
    return out;
}

std::string Texte::ToTimeString(std::int64_t s, std::string_view txtJour, std::string_view txtJours,
                                std::string_view txtHeure, std::string_view txtHeures, std::string_view txtMinute,
                                std::string_view txtMinutes, std::string_view txtSeconde,
                                std::string_view txtSecondes) {
    // The division drops the remainder, and the singular word holds until the count reaches two:
    // 172799 seconds is still 1 with txtJour, 172800 is 2 with txtJours.
    if (s >= 86400) return std::to_string(s / 86400) + std::string(s < 172800 ? txtJour : txtJours);
    if (s >= 3600) return std::to_string(s / 3600) + std::string(s < 7200 ? txtHeure : txtHeures);
    if (s >= 60) return std::to_string(s / 60) + std::string(s < 120 ? txtMinute : txtMinutes);
    if (s > 0) return std::to_string(s) + std::string(s < 2 ? txtSeconde : txtSecondes);
    return "";
}

std::string Texte::ToSpacedString(std::int64_t value, int fixe) {
    const auto& nf = platform::Culture::current().numbers();
    if (fixe >= 1 && fixe <= 9) return platform::numtext::formatGrouped(value, fixe, nf);
    return platform::numtext::formatInteger(value, nf);
}

std::string Texte::ToSpacedString(double value, int fixe) {
    const auto& nf = platform::Culture::current().numbers();
    if (fixe == 0) {
        // Plain digits, as for the integer overloads: rounded, no groups.
        platform::NumberFormat plain = nf;
        // Cleared on a copy, so the culture's own number format keeps its separator.
        plain.groupSeparator.clear();
        return platform::numtext::formatGrouped(value, 0, plain);
    }
    if (fixe >= 1 && fixe <= 9) return platform::numtext::formatGrouped(value, fixe, nf);
    return platform::numtext::formatRoundTrip(value, nf);
}

std::string Texte::ToNom(std::string_view value, bool forceLower) {
    const auto& culture = platform::Culture::current();
    if (forceLower) return culture.toTitleCase(culture.toLower(value));
    return culture.toTitleCase(value);
}

std::string Texte::LeaveJuste1LetterLastName(std::string_view word, bool pointEnd) {
    while (!word.empty() && word.back() == ' ') word.remove_suffix(1);
    if (word.empty()) return "";
    const std::size_t lastSpace = word.rfind(' ');
    // A single word is returned whole, and without a point even when pointEnd is set.
    if (lastSpace == std::string_view::npos) return std::string(word);
    const std::size_t initial = lastSpace + 1;  // never the end: trailing spaces are gone
    // Cuts after a whole UTF-8 character, since an accented initial takes several bytes: in "Marie
    // Élise" the initial starts at byte 6 and is two bytes long, so 8 bytes are kept.
    std::string out(word.substr(0, initial + platform::utf8::sequenceLength(word, initial)));
    if (pointEnd) out += ".";
    return out;
}

// Because each step works on the previous result, the order of the needles matters: "a" by "b",
// then "b" by "c", turns "a" into "c".
std::string Texte::Replace(std::string value, std::span<const std::string> needle,
                           std::span<const std::string> replacement) {
    // Without a replacement there is no last one to fall back on, and size() - 1 below would wrap
    // around.
    if (needle.empty() || replacement.empty()) return value;
    for (std::size_t i = 0; i < needle.size(); ++i)
        replaceAll(value, needle[i], replacement[i < replacement.size() ? i : replacement.size() - 1]);
    return value;
}

std::string Texte::ReplaceFeed(std::string str, std::span<const std::string> replace,
                               std::span<const std::string> by, bool noHTML) {
    const auto& invariant = platform::Culture::invariant();
    const std::string prenom = from(g_feed.firstName);
    const std::string nom = from(g_feed.lastName);
    // Placeholders are case-sensitive, and their case picks the form of the name: for "jean",
    // {prenom} gives "Jean" and {PRENOM} gives "JEAN".
    replaceAll(str, "{prenom}", ToNom(prenom, true));
    replaceAll(str, "{PRENOM}", invariant.toUpper(prenom));
    replaceAll(str, "{nom}", ToNom(nom, true));
    replaceAll(str, "{NOM}", invariant.toUpper(nom));
    replaceAll(str, "{montant_tirelire}", from(g_feed.piggyBank));
    replaceAll(str, "{lang}", from(g_feed.language));
    // Runs after the player placeholders, so the caller's needles can also match text those have
    // just inserted.
    if (!replace.empty() && !by.empty()) str = Replace(std::move(str), replace, by);
    // Comes last so that tags brought in by the player values or the caller's replacements are
    // removed too.
    if (noHTML) str = RemoveHTMLTags(str);
    return str;
}

std::string Texte::RemoveHTMLTags(std::string_view value) {
    // "<", then the shortest run of one or more characters other than "<", then ">".
    std::string out;
    out.reserve(value.size());
    std::size_t i = 0;
    while (i < value.size()) {
        if (value[i] == '<' && i + 1 < value.size() && value[i + 1] != '<') {
            // The character after "<" is accepted even when it is ">", so "<>" alone stays while
            // "<>x>" is removed whole.
            std::size_t k = i + 2;
            while (k < value.size() && value[k] != '>' && value[k] != '<') ++k;
            if (k < value.size() && value[k] == '>') {
                i = k + 1;
                continue;
            }
        }
        // A "<" that opens no complete tag is copied like any other character and the scan resumes
        // just after it: "a < b <i>c</i>" becomes "a < b c".
        out.push_back(value[i++]);
    }
    return out;
}

std::string Texte::URLEncode(std::string_view texte) {
    static const char* hex = "0123456789abcdef";
    static constexpr std::string_view reserved = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
    std::string out;
    out.reserve(texte.size());
    for (char ch : texte) {
        // Goes through unsigned char because a plain char may be negative above 127, which would
        // break the range test and the index into hex.
        const auto c = static_cast<unsigned char>(ch);
        if (c == ' ') {
            out.push_back('+');
        } else if (c < 32 || c > 126 || reserved.find(static_cast<char>(c)) != std::string_view::npos) {
            out.push_back('%');
            // High half first, then low half; a character of several bytes gives one escape per
            // byte, so "é" becomes "%c3%a9".
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

bool Texte::IsInteger(std::string_view value) {
    return platform::numtext::isIntegerText(value, platform::Culture::invariant().numbers());
}
