#pragma once
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "platform/HookState.h"

// The one place where numbers, durations, names and placeholder templates
// become display text. Display numbers follow the device's current culture;
// the number test reads in the invariant one. No state besides the sources below.
class Texte {
public:
    // --- sources of the texts that belong to higher layers, installed by them
    // The localised text of an id ("" while no text table is loaded).
    using TextLookup = std::string (*)(int id);
    using TextSource = std::string (*)();
    static void SetTextLookup(TextLookup lookup);
    // The player's values that share texts show; a source left null gives "".
    struct FeedSources {
        TextSource firstName = nullptr;  // the social network's first name
        TextSource lastName = nullptr;   // the social network's last name
        TextSource piggyBank = nullptr;  // the piggy bank as money, "$" and two decimals
        TextSource language = nullptr;   // the player's language code
    };
    static void SetFeedSources(const FeedSources& sources);
    static platform::HookStates Hooks();

    // Text ids of the unit words of compact durations.
    static constexpr int COC_JOUR = 1504;
    static constexpr int COC_HEURE = 1505;
    static constexpr int COC_MINUTE = 1506;
    static constexpr int COC_SECONDE = 1507;

    // Up to `max` non-zero units among days, hours, minutes and seconds, largest
    // first, each its number and unit word, separated by a space: "1j 1h".
    // Zero, a negative duration or max <= 0 give "".
    static std::string ToCoCTime(std::int64_t time, int max);
    static std::string ToCoCTime(int time, int max) { return ToCoCTime(static_cast<std::int64_t>(time), max); }

    // The largest unit only, its number directly followed by the singular or
    // plural word; zero or negative give "".
    static std::string ToTimeString(std::int64_t secondes, std::string_view txtJour, std::string_view txtJours,
                                    std::string_view txtHeure, std::string_view txtHeures,
                                    std::string_view txtMinute, std::string_view txtMinutes,
                                    std::string_view txtSeconde, std::string_view txtSecondes);
    static std::string ToTimeString(int secondes, std::string_view txtJour, std::string_view txtJours,
                                    std::string_view txtHeure, std::string_view txtHeures,
                                    std::string_view txtMinute, std::string_view txtMinutes,
                                    std::string_view txtSeconde, std::string_view txtSecondes) {
        return ToTimeString(static_cast<std::int64_t>(secondes), txtJour, txtJours, txtHeure, txtHeures, txtMinute,
                            txtMinutes, txtSeconde, txtSecondes);
    }

    // fixe 0: plain digits; 1 to 9: grouped with that many decimals; any other
    // count: the round-trip form. In the current culture.
    static std::string ToSpacedString(std::int64_t value, int fixe);
    static std::string ToSpacedString(int value, int fixe) { return ToSpacedString(static_cast<std::int64_t>(value), fixe); }
    static std::string ToSpacedString(double value, int fixe);

    // Title case in the current culture, lower-cased first when forceLower; a
    // word in capitals stays unless forceLower lowered it. Null gives "".
    static std::string ToNom(std::string_view value, bool forceLower);
    static std::string ToNom(const char* value, bool forceLower) {
        return value ? ToNom(std::string_view(value), forceLower) : std::string();
    }

    // "Jean Pierre Dupont" -> "Jean Pierre D." (with PointEnd): trailing spaces
    // dropped, cut after the first letter that follows the last space.
    static std::string LeaveJuste1LetterLastName(std::string_view Word, bool PointEnd);

    // Replaces, in order, every needle[i] by replacement[i] (by the last
    // replacement when there are fewer), each step on the previous result.
    // Empty lists leave the text as it is; an empty needle is skipped.
    static std::string Replace(std::string value, std::span<const std::string> needle,
                               std::span<const std::string> replacement);
    static std::string Replace(std::string value, std::initializer_list<std::string> needle,
                               std::initializer_list<std::string> replacement) {
        return Replace(std::move(value), std::span<const std::string>(needle.begin(), needle.size()),
                       std::span<const std::string>(replacement.begin(), replacement.size()));
    }

    // A share or app-request text with the player placeholders filled, then the
    // caller's replacements, then tags removed when noHTML.
    static std::string ReplaceFeed(std::string str, std::span<const std::string> replace,
                                   std::span<const std::string> by, bool noHTML);
    static std::string ReplaceFeed(std::string str, std::initializer_list<std::string> replace,
                                   std::initializer_list<std::string> by, bool noHTML) {
        return ReplaceFeed(std::move(str), std::span<const std::string>(replace.begin(), replace.size()),
                           std::span<const std::string>(by.begin(), by.size()), noHTML);
    }

    // Removes every "<" ... ">" stretch holding no other "<" (tags may span lines).
    static std::string RemoveHTMLTags(std::string_view value);

    // UTF-8 bytes escaped for a URL query: space as "+", control, non-ASCII and
    // reserved characters as lower-case %xx.
    static std::string URLEncode(std::string_view texte);

    // Blanks, a leading sign and digits, in the invariant culture.
    static bool IsInteger(std::string_view value);
};
