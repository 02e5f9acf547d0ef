/*
 * Turns a font family and style into the path of a font file, and a material name into outline and
 * shadow settings. fileFor() picks a face through files(), and locate() resolves it: font names go
 * to fontfinder, file names to the disk. Paths found are kept under a mutex for the current search
 * folders. The material look-up stands apart and keeps no state.
 */
#include "platform/FontLibrary.h"

#include "platform/FontFinder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace platform {
namespace {

// A font file ("Face-Bold.ttf") rather than a font name ("Face:bold").
bool isFileName(std::string_view s) {
    auto ends = [&](std::string_view e) {
        if (s.size() < e.size()) return false;
        for (std::size_t i = 0; i < e.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(s[s.size() - e.size() + i])) != e[i]) return false;
        return true;
    };
    return s.find('/') != std::string_view::npos || ends(".ttf") || ends(".otf") || ends(".ttc");
}

}  // namespace

FontLibrary& FontLibrary::instance() {
    static FontLibrary lib;
    return lib;
}

FontLibrary::FontLibrary() {
    // Faces are named as fontconfig names them; the system says where they are.
    // A heavy rounded sans with Cyrillic stands in for the game's bubble font.
    families_["BubCyrilic SDF"] = {"DejaVu Sans:bold", "", "DejaVu Sans:bold:oblique", ""};
    families_["Title SDF"] = {"DejaVu Sans Condensed:bold", "", "DejaVu Sans Condensed:bold:oblique", ""};
    families_["LiberationSans SDF"] = {"DejaVu Sans", "DejaVu Sans:bold", "DejaVu Sans:oblique",
                                       "DejaVu Sans:bold:oblique"};
    // The device's own font, with the widest coverage at hand.
    families_[kNativeFamily] = {"DejaVu Sans", "", "DejaVu Sans:oblique", ""};
}

void FontLibrary::registerFamily(std::string name, FontFiles files) { families_[std::move(name)] = std::move(files); }

const FontFiles& FontLibrary::files(std::string_view family) const {
    auto it = families_.find(family);
    // The constructor enters the default family and entries are only added or replaced, so this
    // second look-up finds one.
    if (it == families_.end()) it = families_.find(std::string_view(kDefaultFamily));
    return it->second;
}

std::string FontLibrary::locate(const std::string& file) const {
    if (file.empty()) return {};
    std::lock_guard lock(foundMutex_);
    // searchDirs() hands out the list for direct editing, so a change shows only by comparison.
    // Paths found in the old folders may no longer be the first match.
    if (foundDirs_ != dirs_) {
        found_.clear();
        foundDirs_ = dirs_;
    }
    if (auto it = found_.find(file); it != found_.end()) return it->second;
    namespace fs = std::filesystem;
    // With an error code, a check that fails counts as a missing file instead of throwing.
    std::error_code ec;
    std::string path;
    if (!isFileName(file)) {
        path = fontfinder::fileForName(file);
    } else if (fs::path(file).is_absolute()) {
        if (fs::exists(file, ec)) path = file;
    } else {
        for (const auto& d : dirs_) {
            fs::path p = fs::path(d) / file;
            if (fs::exists(p, ec)) {
                path = p.string();
                break;
            }
        }
    }
    // Only hits are kept, so a file that appears later can still be found; for font names,
    // fontfinder remembers its own misses.
    if (!path.empty()) found_.emplace(file, path);
    return path;
}

std::string FontLibrary::fileFor(std::string_view family, bool bold, bool italic) const {
    const FontFiles& f = files(family);
    const std::string* pick = &f.regular;
    // Bold italic without a face of its own takes the italic one, then the bold one, then the
    // regular. Plain bold in "Title SDF" has an empty entry and so gives the regular "DejaVu Sans
    // Condensed:bold".
    if (bold && italic && !f.boldItalic.empty()) pick = &f.boldItalic;
    else if (italic && !f.italic.empty()) pick = &f.italic;
    else if (bold && !f.bold.empty()) pick = &f.bold;
    std::string path = locate(*pick);
    // A face that is named but not found gives way to the family's regular one, then to the
    // default family's.
    if (path.empty()) path = locate(f.regular);
    if (path.empty()) path = locate(files(kDefaultFamily).regular);
    return path;
}

TextMaterial textMaterialNamed(std::string_view name) {
    std::string n(name);
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    TextMaterial m;
    if (n.empty()) return m;
    auto has = [&](const char* w) { return n.find(w) != std::string::npos; };
    // Every named material of the bubble font is an outlined one.
    m.outline = 0.08f;
    m.outlineColor = {70, 35, 20, 255};
    // The tests run in order and a later match wins: a name with both "rose" and "blanc" ends up
    // white.
    if (has("rose")) m.outlineColor = {214, 61, 140, 255};
    if (has("rouge") || has("red")) m.outlineColor = {170, 20, 30, 255};
    if (has("orange")) m.outlineColor = {200, 90, 10, 255};
    if (has("jaune")) m.outlineColor = {190, 140, 0, 255};
    if (has("gris")) m.outlineColor = {90, 90, 90, 255};
    if (has("blanc") || has("popupbulle")) m.outlineColor = {255, 255, 255, 255};
    if (has("shadow") || has("butons") || has("cestgg") || has("agagner")) m.shadow = true;
    // "Texte_Rouge" gets the thinner 0.05 outline in red, while "Texte_Shadow" keeps 0.08 and
    // gains a shadow.
    if (has("texte") && !has("shadow")) m.outline = 0.05f;
    return m;
}

}  // namespace platform
