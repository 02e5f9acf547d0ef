/*
 * Asks fontconfig which file holds a face, either by font name or by a character it must draw.
 * Both look-ups build a pattern, let match() complete it and then check the answer, since
 * fontconfig returns its nearest face even when that does not fit. Results go into a map for each
 * look-up, misses included, so a font installed later is not seen for a query already answered.
 * One mutex covers the maps and the fontconfig calls.
 */
#include "platform/FontFinder.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <mutex>

namespace platform::fontfinder {
namespace {

std::mutex& lock() {
    static std::mutex m;
    return m;
}

FcConfig* config() {
    // Loaded on the first call and kept for the process; it can be null, so both look-ups test it
    // before matching.
    static FcConfig* c = FcInitLoadConfigAndFonts();
    return c;
}

bool isEmoji(char32_t cp) {
    return (cp >= 0x1F000 && cp <= 0x1FAFF) || (cp >= 0x2600 && cp <= 0x27BF) || (cp >= 0x2B00 && cp <= 0x2BFF);
}

std::string fileOf(FcPattern* font) {
    FcChar8* file = nullptr;
    if (!font || FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return {};
    // The string belongs to the pattern, so it is copied out before the caller destroys the
    // pattern.
    return reinterpret_cast<const char*>(file);
}

// Best match for the pattern after the system's substitutions; the caller
// checks what it got.
FcPattern* match(FcPattern* want) {
    FcConfigSubstitute(config(), want, FcMatchPattern);
    FcDefaultSubstitute(want);
    FcResult res = FcResultNoMatch;
    return FcFontMatch(config(), want, &res);
}

}  // namespace

std::string fileForName(std::string_view name) {
    std::lock_guard g(lock());
    static std::map<std::string, std::string, std::less<>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::string key(name), path;
    if (config()) {
        if (FcPattern* want = FcNameParse(reinterpret_cast<const FcChar8*>(key.c_str()))) {
            // Read before match(), whose substitutions edit the pattern in place and can add
            // fallback families.
            FcChar8* asked = nullptr;
            std::string family;
            if (FcPatternGetString(want, FC_FAMILY, 0, &asked) == FcResultMatch && asked)
                family = reinterpret_cast<const char*>(asked);
            if (FcPattern* got = match(want)) {
                FcChar8* gotFamily = nullptr;
                // A name without a family, such as ":bold", accepts whatever face matches.
                bool same = family.empty();
                // A face can list several family names; one equal to the family asked for,
                // ignoring case, is enough.
                for (int i = 0; !same && FcPatternGetString(got, FC_FAMILY, i, &gotFamily) == FcResultMatch; ++i)
                    same = FcStrCmpIgnoreCase(gotFamily, reinterpret_cast<const FcChar8*>(family.c_str())) == 0;
                if (same) path = fileOf(got);
                FcPatternDestroy(got);
            }
            FcPatternDestroy(want);
        }
    }
    cache.emplace(std::move(key), path);
    return path;
}

std::string fileCovering(char32_t cp) {
    std::lock_guard g(lock());
    static std::map<char32_t, std::string> cache;
    if (auto it = cache.find(cp); it != cache.end()) return it->second;
    std::string path;
    if (config()) {
        FcPattern* want = FcPatternCreate();
        FcCharSet* set = FcCharSetCreate();
        FcCharSetAddChar(set, static_cast<FcChar32>(cp));
        FcPatternAddCharSet(want, FC_CHARSET, set);
        FcPatternAddString(want, FC_FAMILY, reinterpret_cast<const FcChar8*>(isEmoji(cp) ? "emoji" : "sans-serif"));
        if (isEmoji(cp)) FcPatternAddBool(want, FC_COLOR, FcTrue);
        FcPatternAddBool(want, FC_SCALABLE, FcTrue);
        if (FcPattern* got = match(want)) {
            FcCharSet* has = nullptr;
            // The character set only weighs in the matching, so the glyph is checked on the face
            // that came back.
            if (FcPatternGetCharSet(got, FC_CHARSET, 0, &has) == FcResultMatch && has &&
                FcCharSetHasChar(has, static_cast<FcChar32>(cp)))
                path = fileOf(got);
            FcPatternDestroy(got);
        }
        FcCharSetDestroy(set);
        FcPatternDestroy(want);
    }
    cache.emplace(cp, path);
    return path;
}

}  // namespace platform::fontfinder
