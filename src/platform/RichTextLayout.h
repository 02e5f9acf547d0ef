#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/RichTextParser.h"
#include "platform/TextShaper.h"

namespace platform {

enum class TextVerticalAlign { Top, Middle, Bottom };

// How a label lays its text out. Sizes are in canvas units; scale turns them
// into the pixels the layout is made in (the canvas scale factor).
struct RichTextLayoutParams {
    float width = 0;   // <= 0: no wrapping, no horizontal alignment box
    float height = 0;  // the page height when paged
    float scale = 1;
    float fontSize = 36;
    std::string font = "BubCyrilic SDF";
    std::string material;
    Rgba8 color{255, 255, 255, 255};
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    bool wrap = true;
    float lineSpacing = 0;  // extra pixels between lines, in canvas units
    bool paged = false;
    int page = 1;           // the page shown, from 1
    // Inline sprites by index; null or a null image: the sprite takes no room.
    std::function<const PixelImage*(int)> sprites;
    friend bool operator==(const RichTextLayoutParams& a, const RichTextLayoutParams& b) {
        // The sprite lookup is not compared: a label's sheet does not change.
        return a.width == b.width && a.height == b.height && a.scale == b.scale && a.fontSize == b.fontSize &&
               a.font == b.font && a.material == b.material && a.color == b.color && a.align == b.align &&
               a.verticalAlign == b.verticalAlign && a.wrap == b.wrap && a.lineSpacing == b.lineSpacing &&
               a.paged == b.paged && a.page == b.page;
    }
};

// One placed piece: a run of text in one style, or an inline sprite. Boxes are
// in pixels from the label's top-left corner.
struct LaidOutItem {
    enum class Kind { Text, Sprite };
    Kind kind = Kind::Text;
    std::string text;
    int sprite = -1;
    float x = 0, y = 0, width = 0, height = 0;  // y is the line's top
    float baseline = 0;                         // from the label's top
    FontRequest font;
    Rgba8 color;
    std::string material;
    bool underline = false;
    int link = -1;
    int line = 0;
};

struct LaidOutLine {
    float y = 0, height = 0, baseline = 0, width = 0;
    int page = 1;
};

struct RichTextLayout {
    std::vector<LaidOutItem> items;
    std::vector<LaidOutLine> lines;
    std::vector<RichTextLink> links;
    std::string plainText;
    float width = 0;           // the box, in pixels
    float renderedWidth = 0;   // widest line
    float renderedHeight = 0;  // every line, in pixels
    int pageCount = 1;
    int pageShown = 1;
    bool wordBroken = false;   // a word wider than the box was cut between letters

    bool onShownPage(const LaidOutItem& item) const;
    // The link under a point in pixels from the label's top-left, or -1.
    int linkAt(float x, float y) const;
};

RichTextLayout layoutRichText(const RichTextDocument& doc, const RichTextLayoutParams& params, TextShaper& shaper);

// The laid-out label as one image: shadows, outlines, faces, underlines and
// sprites. originY is where the label's top sits in the image (text that
// overflows upwards grows the image above it).
struct RenderedText {
    PixelImage image;
    float originX = 0, originY = 0;
};
RenderedText renderRichText(const RichTextLayout& layout, const RichTextLayoutParams& params, TextShaper& shaper);

}  // namespace platform
