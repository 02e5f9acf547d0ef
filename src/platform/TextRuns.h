#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A piece of a line drawn with one face in one direction.
struct TextRun {
    std::string text;  // UTF-8, in reading order
    int face = 0;      // as the caller's chooser numbered it
    bool rtl = false;  // shaped right to left
    std::string script;  // ISO 15924 tag of a script shaping must know ("Arab", "Deva"), or ""
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Cuts a line into runs and puts them in the order they are drawn, left to
// right: each code point goes to the face the chooser gives it (marks, joiners
// and emoji modifiers stay with the character they follow), and Hebrew and
// Arabic read right to left inside a line whose direction its first strong
// letter sets. Digits read left to right; neutrals take the direction of the
// letters around them, or the line's. A piece holds one script.
std::vector<TextRun> visualRuns(std::string_view utf8, const std::function<int(char32_t)>& faceFor);

// Whether the text has a letter read right to left (Hebrew, Arabic, ...).
bool hasRightToLeft(std::string_view utf8);

}  // namespace platform
