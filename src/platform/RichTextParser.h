#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PixelImage.h"

namespace platform {

enum class TextAlign { Left, Center, Right, Justified };

// A length written in a tag: pixels, or a percentage of the label's own value.
struct TagLength {
    float value = 0;
    bool percent = false;
    // "+2" and "-2": added to the current value.
    bool relative = false;
    float resolve(float base, float current) const {
        if (percent) return base * value / 100.0f;
        return relative ? current + value : value;
    }
};

// The state the tags change, carried by every run of text.
struct RichTextStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::optional<Rgba8> color;        // unset: the label's colour
    std::optional<TagLength> size;     // unset: the label's size
    std::string font;                  // empty: the label's font
    std::string material;              // empty: the font's default material
    std::optional<TagLength> lineHeight;
    std::optional<TextAlign> align;
    int link = -1;                     // index in the link table, -1 outside links
};

struct RichTextRun {
    enum class Kind { Text, LineBreak, Sprite };
    Kind kind = Kind::Text;
    std::string text;  // UTF-8, tags removed
    int sprite = -1;   // index in the sprite sheet
    RichTextStyle style;
};

struct RichTextLink {
    std::string id;    // what follows "<link="
    std::string text;  // its visible text
};

struct RichTextDocument {
    std::vector<RichTextRun> runs;
    std::vector<RichTextLink> links;
    std::string plainText;  // the visible text, "\n" for line breaks
};

// Reads the tag set of the game's labels: b, i, u, color (name or #RRGGBB[AA]),
// <#RRGGBBAA>, size, font (with material), material, line-height, br, link,
// sprite and align, each with its closing tag. A closing tag with no opener does
// nothing; any other tag is not drawn (the ends of HTML blocks such as </p>,
// </h1>, </tr> and <hr> break the line, cells of a row are set apart by a
// blank); "a < b" and "<3" are no tags and stay as written.
RichTextDocument parseRichText(std::string_view markup);

// The text as it stands, tags and all (a label with rich text switched off):
// only line breaks are read.
RichTextDocument plainTextDocument(std::string_view text);

// "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name (red, white, ...).
std::optional<Rgba8> parseTagColor(std::string_view text);

}  // namespace platform
