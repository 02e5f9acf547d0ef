#pragma once
#include <string>
#include <string_view>

namespace platform {

// A culture's number conventions. Groups are always three digits.
struct NumberFormat {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    std::string negativeSign = "-";
    std::string positiveSign = "+";
};

// The device's culture, as the game's display formats use it: number format and
// casing. Server values never go through the current culture: they are read and
// written in the invariant one.
class Culture {
public:
    // "en-US", "fr-FR", "de-DE", "it-IT", or "" for the invariant culture.
    const std::string& name() const { return name_; }
    const NumberFormat& numbers() const { return numbers_; }

    // Simple one-to-one case mappings (Latin, Greek, Cyrillic); nothing expands,
    // so "ß" stays as it is. Bytes that are not valid UTF-8 pass unchanged.
    std::string toLower(std::string_view text) const;
    std::string toUpper(std::string_view text) const;
    // First letter of each word upper case, the rest lower case; a word with no
    // lower-case letter (all capitals) is kept as it is. Digits and apostrophes
    // stay inside a word; other marks and blanks separate words.
    std::string toTitleCase(std::string_view text) const;

    static const Culture& invariant();
    // The culture the device reports (from the environment at first use; en-US
    // when it names none of the game's languages).
    static const Culture& current();
    // One of the known cultures by name; the invariant one for an unknown name.
    static const Culture& byName(std::string_view name);
    // Tests and the device layer: make a known culture current.
    static void setCurrent(std::string_view name);

    Culture(std::string name, NumberFormat numbers) : name_(std::move(name)), numbers_(std::move(numbers)) {}

private:
    std::string name_;
    NumberFormat numbers_;
};

// Makes a culture current for a scope (tests), then puts the previous one back.
class ScopedCulture {
public:
    explicit ScopedCulture(std::string_view name);
    ~ScopedCulture();
    ScopedCulture(const ScopedCulture&) = delete;
    ScopedCulture& operator=(const ScopedCulture&) = delete;

private:
    std::string previous_;
};

// Simple case mappings of one code point.
char32_t toLowerCodePoint(char32_t cp);
char32_t toUpperCodePoint(char32_t cp);
bool isLetterCodePoint(char32_t cp);

}  // namespace platform
