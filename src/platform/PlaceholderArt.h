#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PixelImage.h"

namespace platform {

// Borders of a sliced (nine-patch) image in pixels: left, bottom, right, top.
struct SliceBorders {
    int left = 0, bottom = 0, right = 0, top = 0;
    bool any() const { return left || bottom || right || top; }
    friend bool operator==(const SliceBorders&, const SliceBorders&) = default;
};

// The art the game draws until real image files replace it: every entry is
// drawn by code at start-up. One table, keyed by the sprite names below, so a
// real file can take over an entry name by name.
//   piece/<colour>/<kind>     colour: champi bleu jaune vert rose orange;
//                             kind: normal hori verti mega
//   jelly/pink, jelly/green, cell/plain, cell/block
//   button/<colour>/<size>/<state>  colour: bleu jaune orange rouge vert rose close;
//                             size: big medium small; state: up over down disabled
//   button/shadow, panel/popup, panel/header, panel/tooltip,
//   gauge/back, gauge/fill, gauge/frame, icon/<name> (the 30 button icons),
//   richtext/<index> (inline sprites 0..5), ui/white, ui/disc,
//   fx/glow, fx/spark, fx/star, fx/bubble (particle sprites, white)
//   m3/floor/light, m3/floor/dark, m3/ice, m3/prison, m3/frame, m3/selection,
//   m3/background, m3/jelly/<pink|green>/<sides 0..15>, m3/jelly/<pink|green>/corner/<HD|HG|BD|BG>
class ArtCatalog {
public:
    struct Entry {
        std::string name;
        SliceBorders borders;
        std::function<PixelImage()> draw;
    };

    static const ArtCatalog& builtIn();

    const Entry* find(std::string_view name) const;
    // The entry's pixels, drawn now; nothing for an unknown name.
    std::optional<PixelImage> image(std::string_view name) const;
    std::vector<std::string> names() const;
    std::size_t size() const { return entries_.size(); }

    // The names the game's enumerations select, bounds-checked: "" when out of range.
    static std::string pieceSprite(int itemColor, int itemType);     // colours 1..6, types 1..4
    static std::string buttonSprite(int color, int size, const char* state);  // 0..6, 0..2
    static std::string iconSprite(int icon);                         // 0..29
    static std::string inlineSprite(int index);                      // 0..5
    // The board's piece sprite table: 0..3 the mushroom's normal, striped and
    // Mega, then three per gift colour 2..6, 19 the colour bomb, 20 the block.
    static std::string boardPieceSprite(int index);                  // 0..20
    // A jelly tile joined on the given sides (1 top, 2 bottom, 4 left, 8 right).
    static std::string boardJellySprite(bool pink, int sides);       // 0..15

private:
    ArtCatalog();
    void addBoardArt();
    void add(std::string name, SliceBorders borders, std::function<PixelImage()> draw);
    std::vector<Entry> entries_;  // sorted by name
};

}  // namespace platform
