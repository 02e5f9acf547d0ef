/*
 * Keeps a fixed table of cultures with a pointer to the current one, and changes the case of UTF-8
 * text. Text is decoded one code point at a time, passed through the case mappings and written
 * back; title case adds word boundaries, found with the letter test. The mappings do not depend on
 * the culture, so switching the current one changes the number conventions but not the casing.
 */
#include "platform/Culture.h"

#include <cstdlib>

#include "platform/Utf8.h"

namespace platform {

namespace {

const std::string kNbsp = "\xC2\xA0";  // U+00A0, the French group separator

// Positions matter: 0 must stay the invariant culture, and fromEnvironment picks 1 to 4 by index.
const Culture& known(int i) {
    static const Culture cultures[] = {
        Culture("", NumberFormat{".", ",", "-", "+"}),
        Culture("en-US", NumberFormat{".", ",", "-", "+"}),
        Culture("fr-FR", NumberFormat{",", kNbsp, "-", "+"}),
        Culture("de-DE", NumberFormat{",", ".", "-", "+"}),
        Culture("it-IT", NumberFormat{",", ".", "-", "+"}),
    };
    return cultures[i];
}
constexpr int kKnownCount = 5;

const Culture* fromEnvironment() {
    // LANG looks like "de_DE.UTF-8"; only the language matters here.
    for (const char* var : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string_view s(v);
        auto lang = s.substr(0, 2);
        if (lang == "fr") return &known(2);
        if (lang == "de") return &known(3);
        if (lang == "it") return &known(4);
        // The first variable that is set and not empty decides, even for another language:
        // LC_ALL=C gives en-US without a look at LANG.
        return &known(1);
    }
    return &known(1);
}

// Returned by reference so that setCurrent can repoint it; the environment is read once, on the
// first call.
const Culture*& currentSlot() {
    static const Culture* current = fromEnvironment();
    return current;
}

template <class Map>
std::string mapCodePoints(std::string_view text, Map map) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        const char32_t cp = utf8::decode(text, pos);
        const char32_t mapped = map(cp);
        // Copying the source bytes of an unchanged code point, instead of encoding it again, lets
        // malformed input through as it came.
        if (mapped == cp)
            out.append(text.substr(start, pos - start));
        else
            utf8::append(out, mapped);
    }
    return out;
}

bool isCombiningMark(char32_t cp) { return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x1AB0 && cp <= 0x1AFF); }
bool isDigit(char32_t cp) { return cp >= '0' && cp <= '9'; }
// 0xDF has no upper-case partner in the mapping, so it is named here to count as lower case.
bool isLower(char32_t cp) { return toUpperCodePoint(cp) != cp || cp == 0xDF; }

}  // namespace

char32_t toLowerCodePoint(char32_t cp) {
    if (cp < 0x80) return (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 32;
    if (cp >= 0x100 && cp <= 0x17F) {
        if (cp == 0x130) return 'i';
        if (cp == 0x178) return 0xFF;
        // Pairs sit side by side, with the capital on the even number here (0x100 to 0x101) and on
        // the odd one in the next ranges (0x139 to 0x13A).
        if ((cp >= 0x100 && cp <= 0x137) || (cp >= 0x14A && cp <= 0x177)) return (cp % 2 == 0) ? cp + 1 : cp;
        if ((cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E)) return (cp % 2 == 1) ? cp + 1 : cp;
        return cp;
    }
    if (cp >= 0x391 && cp <= 0x3AB && cp != 0x3A2) return cp + 32;
    if (cp >= 0x410 && cp <= 0x42F) return cp + 32;
    if (cp >= 0x400 && cp <= 0x40F) return cp + 80;
    return cp;
}

char32_t toUpperCodePoint(char32_t cp) {
    if (cp < 0x80) return (cp >= 'a' && cp <= 'z') ? cp - 32 : cp;
    if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 32;
    if (cp == 0xFF) return 0x178;
    if (cp >= 0x100 && cp <= 0x17F) {
        if (cp == 0x131) return 'I';
        if ((cp >= 0x100 && cp <= 0x137) || (cp >= 0x14A && cp <= 0x177)) return (cp % 2 == 1) ? cp - 1 : cp;
        if ((cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E)) return (cp % 2 == 0) ? cp - 1 : cp;
        return cp;
    }
    // Must come before the range below, where subtracting 32 would give 0x3A2, which is not a
    // letter.
    if (cp == 0x3C2) return 0x3A3;  // final sigma
    if (cp >= 0x3B1 && cp <= 0x3CB) return cp - 32;
    if (cp >= 0x430 && cp <= 0x44F) return cp - 32;
    if (cp >= 0x450 && cp <= 0x45F) return cp - 80;
    return cp;
}

bool isLetterCodePoint(char32_t cp) {
    if (cp < 0x80) return (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z');
    if (cp == 0xAA || cp == 0xB5 || cp == 0xBA) return true;
    if (cp >= 0xC0 && cp <= 0x24F) return cp != 0xD7 && cp != 0xF7;
    if (cp >= 0x370 && cp <= 0x3FF) return cp != 0x37E && cp != 0x387;
    if (cp >= 0x400 && cp <= 0x52F) return !(cp >= 0x482 && cp <= 0x489);
    if (cp >= 0x1E00 && cp <= 0x1FFF) return true;
    // Scripts without case (CJK, Arabic, ...) count as letters of a word.
    if (cp >= 0x0590 && cp <= 0x1DFF) return true;
    if (cp >= 0x3040 && cp <= 0x9FFF) return true;
    if (cp >= 0xAC00 && cp <= 0xD7A3) return true;
    return false;
}

std::string Culture::toLower(std::string_view text) const { return mapCodePoints(text, toLowerCodePoint); }
std::string Culture::toUpper(std::string_view text) const { return mapCodePoints(text, toUpperCodePoint); }

std::string Culture::toTitleCase(std::string_view text) const {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t start = pos;
        char32_t cp = utf8::decode(text, pos);
        if (!isLetterCodePoint(cp)) {
            out.append(text.substr(start, pos - start));
            continue;
        }
        // A word: its first letter, then letters, digits, marks and apostrophes.
        utf8::append(out, toUpperCodePoint(cp));
        const std::size_t restStart = pos;
        // Judged on the original first letter, before it was raised: "hELLO" becomes "Hello",
        // while "USA" has no lower case and stays.
        bool hasLower = isLower(cp);
        while (pos < text.size()) {
            std::size_t p = pos;
            // Reads ahead with p, so that the character ending the word is left for the outer loop
            // to copy.
            char32_t c = utf8::decode(text, p);
            if (isLetterCodePoint(c)) {
                hasLower = hasLower || isLower(c);
            } else if (!(c == '\'' || isDigit(c) || isCombiningMark(c))) {
                break;
            }
            pos = p;
        }
        auto rest = text.substr(restStart, pos - restStart);
        out += hasLower ? toLower(rest) : std::string(rest);
    }
    return out;
}

const Culture& Culture::invariant() { return known(0); }
const Culture& Culture::current() { return *currentSlot(); }

const Culture& Culture::byName(std::string_view name) {
    for (int i = 1; i < kKnownCount; ++i)
        if (known(i).name() == name) return known(i);
    // The empty name also ends here, as the loop starts after the invariant entry.
    return known(0);
}

void Culture::setCurrent(std::string_view name) { currentSlot() = &byName(name); }

// Saving the name is enough to restore the culture, since the current one is always a table entry
// and the names all differ.
ScopedCulture::ScopedCulture(std::string_view name) : previous_(Culture::current().name()) {
    Culture::setCurrent(name);
}
ScopedCulture::~ScopedCulture() { Culture::setCurrent(previous_); }

}  // namespace platform
