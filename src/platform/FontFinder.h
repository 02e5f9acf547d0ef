#pragma once
#include <string>
#include <string_view>

namespace platform {

// The system's font catalogue (fontconfig). Answers are cached; "" means none.
namespace fontfinder {

// The file of the best match for a fontconfig name such as "DejaVu Sans:bold",
// only when its family is the one asked for: a font that is not installed
// finds nothing rather than some other face.
std::string fileForName(std::string_view name);

// A file with a glyph for the code point, for text the chosen font cannot
// draw: colour faces first for emoji, sans-serif faces for the rest.
std::string fileCovering(char32_t codePoint);

}  // namespace fontfinder
}  // namespace platform
