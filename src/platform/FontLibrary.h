#pragma once
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PixelImage.h"

namespace platform {

// The faces behind a game font name: fontconfig names ("DejaVu Sans:bold") or
// font files, bare or absolute. A style with no face of its own uses the
// regular one, emboldened or slanted by the renderer.
struct FontFiles {
    std::string regular;
    std::string bold;
    std::string italic;
    std::string boldItalic;
};

// Maps the font names the screens use onto free fonts from Debian packages
// (fonts-dejavu-core), found through fontconfig. Real fonts replace an entry
// with registerFamily.
class FontLibrary {
public:
    static FontLibrary& instance();

    // The name labels get when they name none.
    static constexpr const char* kDefaultFamily = "BubCyrilic SDF";
    // The device's native font, for texts the game fonts cannot draw.
    static constexpr const char* kNativeFamily = "Natif";

    void registerFamily(std::string name, FontFiles files);
    // An unknown name falls back to the default family.
    const FontFiles& files(std::string_view family) const;
    // The file for a style, or "" when no font file could be found at all.
    std::string fileFor(std::string_view family, bool bold, bool italic) const;
    // Folders searched for bare file names, first match wins (none at first).
    std::vector<std::string>& searchDirs() { return dirs_; }

private:
    FontLibrary();
    std::string locate(const std::string& file) const;
    std::map<std::string, FontFiles, std::less<>> families_;
    std::vector<std::string> dirs_;
    // Files already found, for the folders they were found in: every measure of
    // a text asks for its file, and a disk look-up each time costs more than
    // the measure. Files not found are looked for again.
    mutable std::mutex foundMutex_;
    mutable std::vector<std::string> foundDirs_;
    mutable std::map<std::string, std::string, std::less<>> found_;
};

// The look a text material gives: an outline and a drop shadow, sized in
// fractions of the font size so they scale with the text.
struct TextMaterial {
    float outline = 0;  // outline width / font size
    Rgba8 outlineColor{0, 0, 0, 255};
    bool shadow = false;
    float shadowX = 0.06f, shadowY = 0.08f;  // offset / font size, y down
    Rgba8 shadowColor{0, 0, 0, 150};
};

// The material assets the screens name ("BubCyrilic_OutlineShadow", ...): a
// table of the known ones, the others read from the colour words in their names.
TextMaterial textMaterialNamed(std::string_view name);

}  // namespace platform
