/*
 * Paints every sprite of the catalogue from geometric shapes and hands them out by name. The
 * constructor registers a name, slice borders and a drawing closure per sprite, then sorts the
 * entries so that find can search by halves; image runs the closure on every call and keeps no
 * result. Shapes are distance functions in pixels with y growing downwards, combined by unite and
 * cut, and painted layer over layer, so the order of paint calls matters. The colour, kind, size
 * and state tables serve both the drawing and the name builders, so an index must mean the same in
 * both.
 */
#include "platform/PlaceholderArt.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {
namespace {

// Shapes are signed distance functions (negative inside, in pixels); painting
// one gives anti-aliased edges from the distance.
using Sdf = std::function<float(float, float)>;
using Shade = std::function<Rgba8(float, float)>;

struct P {
    float x, y;
};

// Channels are narrowed without clamping, so arguments must already lie in 0..255.
Rgba8 rgb(int r, int g, int b, int a = 255) {
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
            static_cast<std::uint8_t>(a)};
}

// Moves all four channels from a to b, alpha included. With t clamped, a shade may be asked for
// beyond its range and gets the end colour. From 0 to 255 at t = 0.25 gives 63.75, stored as 64.
Rgba8 mix(Rgba8 a, Rgba8 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    auto m = [&](std::uint8_t x, std::uint8_t y) { return static_cast<std::uint8_t>(std::lround(x + (y - x) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// The white or black end takes c's own alpha, so a translucent colour keeps its translucency.
Rgba8 lighter(Rgba8 c, float t) { return mix(c, rgb(255, 255, 255, c.a), t); }
Rgba8 darker(Rgba8 c, float t) { return mix(c, rgb(0, 0, 0, c.a), t); }

void paint(PixelImage& img, const Sdf& sdf, const Shade& shade) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // The distance is sampled at the pixel's centre, hence the half.
            float px = x + 0.5f, py = y + 0.5f;
            float d = sdf(px, py);
            // The edge fades over one pixel: a distance of -0.5 or less is full cover, 0 is half,
            // 0.5 or more is none. A box edge on a whole coordinate has pixel centres half a pixel
            // away on both sides and therefore stays sharp.
            float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (cover > 0) img.blend(x, y, shade(px, py), cover);
        }
}
void paint(PixelImage& img, const Sdf& sdf, Rgba8 c) {
    paint(img, sdf, [c](float, float) { return c; });
}

Sdf circle(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}
Sdf roundBox(float x0, float y0, float x1, float y1, float r) {
    return [=](float x, float y) {
        float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        // The half sizes are those of the box shrunk by r; subtracting r at the end grows it back
        // with round corners. For a box 0..10 with r = 2, the point (10, 5) gives qx = 2 and
        // distance 0, while the corner (10, 10) gives 2.83 - 2 = 0.83, just outside.
        float hx = (x1 - x0) / 2 - r, hy = (y1 - y0) / 2 - r;
        float qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
        float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - r;
    };
}
// Takes the distance to the nearest edge and makes it negative inside. Corners may run in either
// direction and the outline may be concave, as the crown's is, but two neighbouring corners must
// differ: an edge of zero length would divide zero by zero.
Sdf polygon(std::vector<P> pts) {
    return [pts = std::move(pts)](float x, float y) {
        float best = 1e9f;
        bool inside = false;
        // j trails i and starts at the last corner, so the closing edge is measured too.
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            P a = pts[j], b = pts[i];
            float ex = b.x - a.x, ey = b.y - a.y;
            // t is the nearest point's position along the edge, clamped so that it stays between
            // the two corners.
            float t = std::clamp(((x - a.x) * ex + (y - a.y) * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
            best = std::min(best, std::hypot(x - a.x - ex * t, y - a.y - ey * t));
            // Counts the edges crossed by a ray going right from the point; an odd count means
            // inside. The first test rules out horizontal edges, so ey is not zero in the
            // division, and it counts a corner shared by two edges consistently.
            if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * ex / ey) inside = !inside;
        }
        return inside ? -best : best;
    };
}
// r is the middle of the band: r = 28 with width 4 covers radii 26 to 30.
Sdf ring(float cx, float cy, float r, float width) {
    return [=](float x, float y) { return std::abs(std::hypot(x - cx, y - cy) - r) - width / 2; };
}
// Places 2 * points corners at equal angles, outer and inner in turn. Starting at minus a quarter
// turn puts the first tip at the top, because y grows downwards. With 5 points the corners are 36
// degrees apart.
Sdf star(float cx, float cy, float r, int points = 5, float inner = 0.45f) {
    std::vector<P> pts;
    for (int i = 0; i < points * 2; ++i) {
        float a = static_cast<float>(M_PI) * i / points - static_cast<float>(M_PI) / 2;
        float rr = i % 2 ? r * inner : r;
        pts.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
    }
    return polygon(std::move(pts));
}
// The smaller distance wins, so a point is inside when it is inside either shape. Painting a union
// once also matters for translucent colours, which would double up where two separate paints
// overlap.
Sdf unite(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
// Keeps what is in a and not in b: negating b turns its inside out, and the larger distance
// demands both conditions.
Sdf cut(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

// y0 and y1 must differ. Rows above y0 get the top colour and rows below y1 the bottom one,
// through the clamp in mix.
Shade vertical(Rgba8 top, Rgba8 bottom, float y0, float y1) {
    return [=](float, float y) { return mix(top, bottom, (y - y0) / (y1 - y0)); };
}

// --- pieces

struct PieceColor {
    const char* name;
    Rgba8 base;
};
// The position is the colour index used by piece(), and pieceSprite's itemColor is that index plus
// one. Index 0 is drawn as a mushroom, the others as gift boxes.
const std::array<PieceColor, 6> kPieceColors{{{"champi", rgb(220, 40, 40)},
                                               {"bleu", rgb(40, 110, 230)},
                                               {"jaune", rgb(250, 200, 30)},
                                               {"vert", rgb(60, 180, 60)},
                                               {"rose", rgb(240, 90, 170)},
                                               {"orange", rgb(250, 130, 20)}}};
// The order is read by number in piece(): 1 adds horizontal stripes, 2 vertical ones, 3 picks the
// special drawing.
const std::array<const char*, 4> kPieceKinds{"normal", "hori", "verti", "mega"};

PixelImage mushroom(Rgba8 cap, bool golden) {
    PixelImage img(96, 96);
    // The translucent halo goes first so that it stays behind the stem and cap.
    if (golden) paint(img, circle(48, 48, 46), rgb(255, 230, 120, 90));
    // The stem starts at 44, above the cap's lower edge at 52, so the cap painted next covers its
    // top and leaves no gap.
    paint(img, roundBox(34, 44, 62, 86, 10), vertical(rgb(255, 240, 215), rgb(225, 200, 170), 44, 86));
    // The cap: the top half of a disc.
    Sdf capShape = [](float x, float y) {
        float d = std::hypot(x - 48, y - 52) - 38;
        // The half-plane y < 52 cuts the disc at its centre. The cap thus spans 14 to 52, the same
        // range as its gradient.
        return std::max(d, y - 52);
    };
    paint(img, capShape, vertical(lighter(cap, 0.25f), darker(cap, 0.2f), 14, 52));
    for (P dot : {P{34, 34}, P{56, 26}, P{64, 42}, P{44, 46}}) paint(img, circle(dot.x, dot.y, 6), rgb(255, 255, 255));
    return img;
}

PixelImage gift(Rgba8 c) {
    PixelImage img(96, 96);
    paint(img, roundBox(14, 34, 82, 86, 8), vertical(lighter(c, 0.2f), darker(c, 0.25f), 34, 86));
    // The lid overlaps the box's top rows, and the ribbon is painted after both so that it runs
    // unbroken over them.
    paint(img, roundBox(10, 26, 86, 42, 6), vertical(lighter(c, 0.35f), c, 26, 42));
    Rgba8 ribbon = rgb(255, 245, 200);
    paint(img, roundBox(42, 26, 54, 86, 2), ribbon);
    paint(img, unite(circle(38, 20, 9), circle(58, 20, 9)), ribbon);
    return img;
}

// Each gift colour's own white emblem on the box's front, so the colours are
// told apart by shape as well: a star, a disc, a leaf, a heart, a diamond.
Sdf emblem(int color) {
    const float cx = 48, cy = 62;
    // Case 2 is a disc with a hole and case 3 a plain triangle. Index 5 takes the default; index 0
    // does not come here, since piece() gives the mushroom no emblem.
    switch (color) {
        case 1: return star(cx, cy, 17);
        case 2: return cut(circle(cx, cy, 14), circle(cx, cy, 6));
        case 3: return polygon({{cx, cy - 17}, {cx + 15, cy + 13}, {cx - 15, cy + 13}});
        case 4:
            return unite(unite(circle(cx - 7, cy - 5, 8.5f), circle(cx + 7, cy - 5, 8.5f)),
                         polygon({{cx - 15, cy - 2}, {cx + 15, cy - 2}, {cx, cy + 15}}));
        default: return polygon({{cx, cy - 17}, {cx + 14, cy}, {cx, cy + 17}, {cx - 14, cy}});
    }
}

PixelImage piece(int color, int kind) {
    Rgba8 c = kPieceColors[static_cast<std::size_t>(color)].base;
    bool champi = color == 0;
    // The bomb ignores its colour, so the mega names of all five gift colours draw the same
    // picture. The mushroom's mega is its golden form instead, made below.
    if (kind == 3 && !champi) {
        // The colour bomb: a dark ball dotted with every colour.
        PixelImage img(96, 96);
        paint(img, circle(48, 48, 40), vertical(rgb(90, 70, 120), rgb(30, 20, 50), 8, 88));
        int i = 0;
        for (P d : {P{34, 32}, P{60, 30}, P{70, 52}, P{52, 68}, P{30, 58}, P{48, 46}})
            paint(img, circle(d.x, d.y, 6), kPieceColors[static_cast<std::size_t>(i++ % 6)].base);
        return img;
    }
    // A golden mushroom replaces the cap colour and adds the halo; the gift never sees kind 3
    // because the bomb has already returned.
    PixelImage img = champi ? mushroom(kind == 3 ? rgb(250, 190, 30) : c, kind == 3) : gift(c);
    Rgba8 stripe = rgb(255, 255, 255, 220);
    if (kind == 1)
        for (float y : {40.0f, 56.0f, 72.0f}) paint(img, roundBox(6, y - 3, 90, y + 3, 3), stripe);
    // Vertical stripes stand clear of the box's ribbon down its middle.
    if (kind == 2)
        for (float x : {22.0f, 34.0f, 62.0f, 74.0f}) paint(img, roundBox(x - 3, 10, x + 3, 88, 3), stripe);
    // The emblem comes after the stripes so that they cannot hide it.
    if (!champi) {
        const Sdf e = emblem(color);
        // Subtracting 3 from the distance grows the shape by three pixels, giving a dark outline
        // under the white. The holed disc, white from radius 6 to 14, gets an outline from 3 to
        // 17, so the rim of its hole is outlined as well.
        paint(img, [e](float x, float y) { return e(x, y) - 3; }, darker(c, 0.45f));
        paint(img, e, rgb(255, 255, 255));
    }
    return img;
}

// --- interface

struct ButtonColor {
    const char* name;
    Rgba8 base;
};
// Index 6 is singled out in button() for its cross. icon() takes its disc colours from the first
// six only, so an entry inserted before the last one shifts both.
const std::array<ButtonColor, 7> kButtonColors{{{"bleu", rgb(50, 130, 230)},
                                                 {"jaune", rgb(250, 200, 40)},
                                                 {"orange", rgb(250, 140, 30)},
                                                 {"rouge", rgb(220, 50, 50)},
                                                 {"vert", rgb(80, 190, 60)},
                                                 {"rose", rgb(240, 100, 180)},
                                                 {"close", rgb(200, 60, 60)}}};
const std::array<const char*, 3> kButtonSizes{"big", "medium", "small"};
// button() reads these by position: 1 lightens, 2 darkens, 3 greys.
const std::array<const char*, 4> kButtonStates{"up", "over", "down", "disabled"};
constexpr int kButtonPx = 96;
// The slice border for each size. button() uses a radius 6 smaller, so with the 2 pixel margin a
// big button's corner ends at 2 + 30 = 32, within its border of 36, and stretching the middle does
// not bend the curve.
constexpr std::array<int, 3> kButtonBorder{36, 30, 24};

PixelImage button(int color, int size, int state) {
    Rgba8 c = kButtonColors[static_cast<std::size_t>(color)].base;
    // The state changes the base colour before any layer is painted, so edge and face shift
    // together.
    if (state == 1) c = lighter(c, 0.15f);
    if (state == 2) c = darker(c, 0.15f);
    // Only four fifths of the way to grey, so a disabled button keeps a trace of its hue.
    if (state == 3) c = mix(c, rgb(150, 150, 150), 0.8f);
    float r = static_cast<float>(kButtonBorder[static_cast<std::size_t>(size)]) - 6;
    PixelImage img(kButtonPx, kButtonPx);
    paint(img, roundBox(2, 2, 94, 94, r), darker(c, 0.45f));
    // The face stops 6 pixels short of the edge layer at the bottom and 4 on the other sides,
    // which leaves a thicker lower rim. Its radius is smaller by the same 4 so that the two curves
    // run parallel.
    paint(img, roundBox(6, 6, 90, 88, r - 4), vertical(lighter(c, 0.3f), darker(c, 0.1f), 6, 88));
    paint(img, roundBox(14, 10, 82, 40, std::max(4.0f, r - 12)), rgb(255, 255, 255, 60));
    if (color == 6)  // the close button carries its cross
        paint(img,
              unite(polygon({{30, 36}, {36, 30}, {66, 60}, {60, 66}}), polygon({{60, 30}, {66, 36}, {36, 66}, {30, 60}})),
              rgb(255, 255, 255));
    return img;
}

// The position is the number passed to iconSprite and also sets the disc colour in icon(). The
// constructor uses numbers 22 and 28 directly for two inline sprites, so entries cannot be
// reordered without changing those too.
const std::array<const char*, 30> kIcons{"cadeau",   "coupe",     "message",    "gem",      "home",       "info",
                                         "aide",     "menu",      "music_off",  "music_on", "plus",       "profil",
                                         "reglage",  "deco",      "timer",      "play",     "facebook",   "spin",
                                         "retour",   "prize_point", "fleche_bas", "fleche_haut", "jeton", "vie",
                                         "plus_mini", "info_mini", "timer_mini", "tirelire", "champignon", "couronne"};

PixelImage gem(Rgba8 c) {
    PixelImage img(64, 64);
    paint(img, polygon({{16, 10}, {48, 10}, {60, 24}, {32, 58}, {4, 24}}), vertical(lighter(c, 0.4f), darker(c, 0.2f), 10, 58));
    paint(img, polygon({{16, 10}, {48, 10}, {40, 24}, {24, 24}}), rgb(255, 255, 255, 90));
    return img;
}

// The mark is given in the coordinates of this 64 pixel image, centred on (32, 32). The two discs
// leave a darker rim 4 pixels wide.
PixelImage coin(Rgba8 c, const Sdf& mark) {
    PixelImage img(64, 64);
    paint(img, circle(32, 32, 29), darker(c, 0.35f));
    paint(img, circle(32, 32, 25), vertical(lighter(c, 0.3f), c, 7, 57));
    paint(img, mark, rgb(255, 255, 255));
    return img;
}

PixelImage piggy(Rgba8 c) {
    PixelImage img(64, 64);
    // Both circles are united before painting so that one gradient runs through them without a
    // seam.
    paint(img, unite(circle(30, 36, 22), circle(52, 36, 9)), vertical(lighter(c, 0.3f), darker(c, 0.1f), 14, 58));
    paint(img, polygon({{16, 18}, {24, 6}, {30, 18}}), c);
    paint(img, roundBox(14, 50, 22, 62, 3), darker(c, 0.2f));
    paint(img, roundBox(36, 50, 44, 62, 3), darker(c, 0.2f));
    paint(img, circle(26, 30, 3), rgb(40, 20, 30));
    return img;
}

PixelImage crown() {
    PixelImage img(64, 64);
    paint(img, polygon({{6, 50}, {6, 16}, {20, 32}, {32, 10}, {44, 32}, {58, 16}, {58, 50}}),
          vertical(rgb(255, 235, 120), rgb(220, 160, 20), 10, 50));
    // The band overlaps the foot of the points, hiding the polygon's lower edge.
    paint(img, roundBox(6, 48, 58, 56, 2), rgb(200, 140, 20));
    return img;
}

PixelImage icon(int i) {
    // Drawings are chosen by name, not by number. Names with a picture of their own return early;
    // the rest become a coin with a white mark.
    std::string n = kIcons[static_cast<std::size_t>(i)];
    Rgba8 gold = rgb(250, 200, 40);
    if (n == "gem") return gem(rgb(60, 200, 250));
    if (n == "tirelire") return piggy(rgb(245, 150, 190));
    if (n == "champignon") {
        PixelImage big = mushroom(rgb(220, 40, 40), false);
        PixelImage img(64, 64);
        // Shrinks 96 pixels to 64 by taking single samples: 0, 1, 2, 3 read 0, 1, 3, 4, so every
        // third row and column is skipped. The last index, 63, reads 94 and stays inside.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) img.set(x, y, big.at(x * 3 / 2, y * 3 / 2));
        return img;
    }
    if (n == "couronne") return crown();
    if (n == "jeton") return coin(gold, star(32, 32, 14));
    if (n == "vie") {
        PixelImage img(64, 64);
        paint(img, unite(unite(circle(22, 24, 14), circle(42, 24, 14)), polygon({{9, 30}, {55, 30}, {32, 58}})),
              vertical(rgb(255, 90, 110), rgb(200, 20, 50), 10, 58));
        return img;
    }
    // The others: a disc with a simple white mark, told apart by shape and colour.
    Rgba8 base = kButtonColors[static_cast<std::size_t>(i % 6)].base;
    // Starts as an empty function, which would throw when called, so each branch must set it. The
    // final else gives a rounded square to a name without a mark of its own. Tests with find(...)
    // == 0 match prefixes, so the "_mini" names share the mark of the full-size ones.
    Sdf mark;
    if (n.find("plus") == 0) mark = unite(roundBox(28, 16, 36, 48, 2), roundBox(16, 28, 48, 36, 2));
    else if (n == "play" || n == "spin") mark = polygon({{24, 16}, {48, 32}, {24, 48}});
    else if (n == "retour") mark = polygon({{16, 32}, {36, 16}, {36, 26}, {48, 26}, {48, 38}, {36, 38}, {36, 48}});
    else if (n == "fleche_bas") mark = polygon({{20, 24}, {44, 24}, {32, 44}});
    else if (n == "fleche_haut") mark = polygon({{20, 40}, {44, 40}, {32, 20}});
    else if (n.find("info") == 0 || n == "aide") mark = unite(roundBox(28, 28, 36, 48, 2), circle(32, 20, 4));
    else if (n.find("timer") == 0) mark = unite(ring(32, 32, 14, 4), roundBox(30, 20, 34, 34, 1));
    else if (n == "coupe" || n == "prize_point") mark = star(32, 32, 16);
    else if (n == "menu") mark = unite(unite(roundBox(18, 20, 46, 25, 2), roundBox(18, 30, 46, 35, 2)), roundBox(18, 40, 46, 45, 2));
    else if (n == "music_on" || n == "music_off") mark = unite(circle(26, 42, 6), roundBox(29, 18, 33, 42, 1));
    else if (n == "facebook") mark = unite(roundBox(30, 16, 36, 50, 2), roundBox(24, 28, 42, 33, 1));
    else if (n == "cadeau")  // a box with its lid, split by the ribbon, and the bow
        mark = unite(cut(unite(roundBox(19, 30, 45, 48, 2), roundBox(16, 23, 48, 30, 2)), roundBox(30, 22, 34, 49, 0)),
                     unite(circle(27, 19, 4), circle(37, 19, 4)));
    else if (n == "message")  // an envelope with its flap
        mark = cut(roundBox(15, 21, 49, 44, 3), polygon({{15, 20}, {32, 33}, {49, 20}, {49, 25}, {32, 38}, {15, 25}}));
    else if (n == "home")  // a house with its door
        mark = cut(unite(polygon({{32, 13}, {51, 30}, {13, 30}}), roundBox(19, 28, 45, 48, 1)), roundBox(28, 36, 36, 49, 1));
    else if (n == "profil") {  // a head and shoulders
        // The disc of radius 17 would rise to y = 35; it is cut flat at 38 here and at 49 on the
        // next line, leaving a gap below the head, which ends at 34.
        Sdf epaules = [](float x, float y) { return std::max(std::hypot(x - 32, y - 52) - 17, 38 - y); };
        mark = unite(circle(32, 25, 9), [epaules](float x, float y) { return std::max(epaules(x, y), y - 49); });
    } else if (n == "reglage") {  // a cog wheel
        mark = circle(32, 32, 12);
        // Eight teeth, 45 degrees apart.
        for (int k = 0; k < 8; ++k) {
            const float a = static_cast<float>(M_PI) * k / 4, c = std::cos(a), s = std::sin(a);
            // Turns a point given along (u) and across (v) the tooth by the angle a around the
            // centre (32, 32).
            auto at = [&](float u, float v) { return P{32 + c * u - s * v, 32 + s * u + c * v}; };
            // The teeth begin at 8, inside the hub's radius of 12, so they join it without a gap.
            mark = unite(mark, polygon({at(8, -4), at(18, -3), at(18, 3), at(8, 4)}));
        }
        // The hole is cut last, from the finished wheel.
        mark = cut(mark, circle(32, 32, 5));
    } else if (n == "deco")  // the power sign
        mark = unite(cut(ring(32, 34, 13, 5), roundBox(26, 12, 38, 30, 0)), roundBox(29.5f, 14, 34.5f, 34, 2.5f));
    else mark = roundBox(22, 22, 42, 42, 4);
    return coin(base, mark);
}

PixelImage panel(Rgba8 fill, Rgba8 edge, int size, float radius) {
    PixelImage img(size, size);
    float s = static_cast<float>(size);
    paint(img, roundBox(1, 1, s - 1, s - 1, radius), edge);
    // The inset of 5 leaves an edge of that width, and the radius shrinks by as much to keep the
    // corners parallel.
    paint(img, roundBox(6, 6, s - 6, s - 6, radius - 5), vertical(lighter(fill, 0.1f), fill, 6, s - 6));
    return img;
}

}  // namespace

namespace {

// --- the match-3 board

// A jelly tile joined to its neighbours on the given sides (1 top, 2 bottom,
// 4 left, 8 right): rounded where it stands alone, flush where it joins.
PixelImage jellyTile(bool pink, int sides) {
    PixelImage img(100, 100);
    const float in = 5;
    // The extent of the joining halves: up to the tile's edge on a joined side, 5 pixels short of
    // it on a free one.
    const float x0 = sides & 4 ? 0 : in, x1 = sides & 8 ? 100 : 100 - in;
    const float y0 = sides & 1 ? 0 : in, y1 = sides & 2 ? 100 : 100 - in;
    Sdf shape = roundBox(in, in, 100 - in, 100 - in, 16);
    // Each joined side adds a square-cornered half that reaches the tile's edge. With sides = 1
    // the box x 5..95, y 0..50 squares off the top corners and closes the margin there, while the
    // bottom corners stay round.
    if (sides & 1) shape = unite(shape, roundBox(x0, 0, x1, 50, 0));
    if (sides & 2) shape = unite(shape, roundBox(x0, 50, x1, 100, 0));
    if (sides & 4) shape = unite(shape, roundBox(0, y0, 50, y1, 0));
    if (sides & 8) shape = unite(shape, roundBox(50, y0, 100, y1, 0));
    const Rgba8 top = pink ? rgb(255, 170, 215, 200) : rgb(175, 240, 135, 200);
    const Rgba8 bottom = pink ? rgb(235, 95, 175, 200) : rgb(85, 185, 65, 200);
    // The united shape is painted once because the colours are translucent: overlapping halves
    // painted one by one would show as denser areas. The gradient spans the whole tile whatever
    // the sides, so tiles next to each other in a row match.
    paint(img, shape, vertical(top, bottom, 0, 100));
    return img;
}

// The fillet that rounds the inner corner of a jelly region, drawn in the
// corner of the tile outside it: HD top-right, HG top-left, BD bottom-right,
// BG bottom-left of that tile.
PixelImage jellyCorner(bool pink, int corner) {
    PixelImage img(16, 16);
    // The numbers follow the corners array in addBoardArt: 0 HD, 1 HG, 2 BD, 3 BG.
    const bool right = corner == 0 || corner == 2, top = corner == 0 || corner == 1;
    // The disc is centred on the opposite corner, so only a concave sliver remains. For HD the
    // centre is (0, 16), bottom left, and the sliver lies at the top right.
    const Sdf fillet = cut(roundBox(0, 0, 16, 16, 0), circle(right ? 0.0f : 16.0f, top ? 16.0f : 0.0f, 16));
    paint(img, fillet, pink ? rgb(240, 120, 190, 210) : rgb(120, 200, 90, 210));
    return img;
}

PixelImage floorTile(bool dark) {
    PixelImage img(100, 100);
    // With radius 0 and edges on the image border, the outermost pixel centres are half a pixel
    // inside and get full cover, so adjoining tiles show no seam.
    paint(img, roundBox(0, 0, 100, 100, 0), dark ? rgb(52, 40, 104, 235) : rgb(78, 64, 140, 235));
    return img;
}

PixelImage iceOverlay() {
    PixelImage img(100, 100);
    // Translucent, so what lies beneath the ice remains visible.
    paint(img, roundBox(4, 4, 96, 96, 14), vertical(rgb(220, 245, 255, 150), rgb(150, 210, 250, 120), 4, 96));
    const Rgba8 shine = rgb(255, 255, 255, 210);
    paint(img, polygon({{16, 30}, {30, 16}, {36, 22}, {22, 36}}), shine);
    paint(img, polygon({{62, 86}, {84, 64}, {88, 68}, {66, 90}}), shine);
    return img;
}

PixelImage prisonOverlay() {
    PixelImage img(100, 100);
    const Rgba8 bar = rgb(110, 110, 125, 235);
    for (float x : {20.0f, 40.0f, 60.0f, 80.0f}) paint(img, roundBox(x - 4, 4, x + 4, 96, 3), bar);
    // The two rails come after the bars and cover their ends.
    paint(img, roundBox(4, 4, 96, 14, 4), bar);
    paint(img, roundBox(4, 86, 96, 96, 4), bar);
    return img;
}

PixelImage boardFrame() {
    PixelImage img(64, 64);
    paint(img, roundBox(0, 0, 64, 64, 20), rgb(250, 205, 90));
    paint(img, roundBox(8, 8, 56, 56, 12), rgb(120, 70, 30));
    // The centre's alpha lets about a tenth of the brown below through; the result stays opaque
    // because the layers under it are.
    paint(img, roundBox(11, 11, 53, 53, 10), rgb(40, 28, 80, 230));
    return img;
}

PixelImage selectionCursor() {
    PixelImage img(100, 100);
    // The middle must be cut out of the shape, since painting over it could only add colour and
    // never make it transparent again.
    paint(img, cut(roundBox(0, 0, 100, 100, 14), roundBox(7, 7, 93, 93, 10)), rgb(255, 250, 200, 240));
    return img;
}

PixelImage levelBackground() {
    PixelImage img(16, 128);
    paint(img, roundBox(0, 0, 16, 128, 0), vertical(rgb(120, 80, 190), rgb(40, 20, 80), 0, 128));
    return img;
}

}  // namespace

// Runs inside the constructor before the sort; entries are only appended here.
void ArtCatalog::addBoardArt() {
    add("m3/floor/light", {}, [] { return floorTile(false); });
    add("m3/floor/dark", {}, [] { return floorTile(true); });
    add("m3/ice", {}, [] { return iceOverlay(); });
    add("m3/prison", {}, [] { return prisonOverlay(); });
    add("m3/frame", {24, 24, 24, 24}, [] { return boardFrame(); });
    add("m3/selection", {}, [] { return selectionCursor(); });
    add("m3/background", {}, [] { return levelBackground(); });
    for (bool pink : {true, false}) {
        const std::string set = pink ? "pink" : "green";
        // One tile for each combination of the four side bits. The closures capture by value
        // because they run long after these loops have ended.
        for (int sides = 0; sides < 16; ++sides)
            add(boardJellySprite(pink, sides), {}, [pink, sides] { return jellyTile(pink, sides); });
        const char* corners[] = {"HD", "HG", "BD", "BG"};
        for (int c = 0; c < 4; ++c)
            add("m3/jelly/" + set + "/corner/" + corners[c], {}, [pink, c] { return jellyCorner(pink, c); });
    }
}

std::string ArtCatalog::boardPieceSprite(int index) {
    // Three per colour, the mushroom's four first; then the colour bomb and the block.
    if (index < 0 || index > 20) return {};
    // 0..3 are the mushroom's four kinds; 4..18 are colours 2 to 6 with three kinds each. Index 11
    // gives 7 / 3 + 2 = 4 and 7 % 3 + 1 = 2, hence "piece/vert/hori".
    if (index <= 3) return pieceSprite(1, index + 1);
    // Any gift colour would do for the bomb, as its picture does not depend on the colour.
    if (index == 19) return pieceSprite(2, 4);
    if (index == 20) return "cell/block";
    return pieceSprite((index - 4) / 3 + 2, (index - 4) % 3 + 1);
}

std::string ArtCatalog::boardJellySprite(bool pink, int sides) {
    if (sides < 0 || sides > 15) return {};
    return std::string("m3/jelly/") + (pink ? "pink/" : "green/") + std::to_string(sides);
}

const ArtCatalog& ArtCatalog::builtIn() {
    // Built on first use and shared from then on; the language makes this initialisation happen
    // once even with several threads.
    static const ArtCatalog catalog;
    return catalog;
}

// Neither sorts nor checks for duplicates. An entry added after the constructor's sort could be
// missed by find.
void ArtCatalog::add(std::string name, SliceBorders borders, std::function<PixelImage()> draw) {
    entries_.push_back({std::move(name), borders, std::move(draw)});
}

ArtCatalog::ArtCatalog() {
    // The loop bounds repeat the table sizes, and the name must be put together exactly as
    // pieceSprite does it.
    for (int c = 0; c < 6; ++c)
        for (int k = 0; k < 4; ++k)
            add(std::string("piece/") + kPieceColors[static_cast<std::size_t>(c)].name + "/" + kPieceKinds[static_cast<std::size_t>(k)], {},
                [c, k] { return piece(c, k); });
    add("jelly/pink", {}, [] {
        PixelImage img(96, 96);
        paint(img, roundBox(2, 2, 94, 94, 18), vertical(rgb(255, 160, 210, 220), rgb(230, 90, 170, 220), 2, 94));
        return img;
    });
    add("jelly/green", {}, [] {
        PixelImage img(96, 96);
        paint(img, roundBox(2, 2, 94, 94, 18), vertical(rgb(170, 240, 130, 220), rgb(80, 180, 60, 220), 2, 94));
        return img;
    });
    add("cell/plain", {}, [] {
        PixelImage img(96, 96);
        paint(img, roundBox(1, 1, 95, 95, 10), rgb(40, 60, 120, 170));
        return img;
    });
    add("cell/block", {}, [] {
        PixelImage img(96, 96);
        paint(img, roundBox(2, 2, 94, 94, 8), vertical(rgb(150, 120, 90), rgb(90, 70, 50), 2, 94));
        paint(img, roundBox(14, 30, 82, 38, 3), rgb(70, 50, 35));
        paint(img, roundBox(14, 60, 82, 68, 3), rgb(70, 50, 35));
        return img;
    });
    for (int c = 0; c < 7; ++c)
        for (int s = 0; s < 3; ++s)
            for (int st = 0; st < 4; ++st) {
                // The same border on all four sides, matching the corner radius button() derives
                // from it.
                int b = kButtonBorder[static_cast<std::size_t>(s)];
                add(buttonSprite(c, s, kButtonStates[static_cast<std::size_t>(st)]), {b, b, b, b},
                    [c, s, st] { return button(c, s, st); });
            }
    add("button/shadow", {36, 36, 36, 36}, [] {
        PixelImage img(96, 96);
        // The same outline as a big button's outer layer.
        paint(img, roundBox(2, 2, 94, 94, 30), rgb(0, 0, 0, 110));
        return img;
    });
    // A radius of 34 plus the margin of 1 ends at 35, within the border of 40.
    add("panel/popup", {40, 40, 40, 40}, [] { return panel(rgb(255, 244, 225), rgb(120, 70, 40), 128, 34); });
    add("panel/header", {40, 40, 40, 40}, [] { return panel(rgb(110, 60, 170), rgb(60, 30, 100), 128, 34); });
    add("panel/tooltip", {24, 24, 24, 24}, [] { return panel(rgb(40, 40, 60), rgb(250, 250, 250), 64, 20); });
    add("gauge/back", {12, 12, 12, 12}, [] {
        PixelImage img(64, 32);
        paint(img, roundBox(1, 1, 63, 31, 12), rgb(40, 30, 60, 220));
        return img;
    });
    add("gauge/fill", {10, 10, 10, 10}, [] {
        PixelImage img(64, 32);
        paint(img, roundBox(3, 3, 61, 29, 10), vertical(rgb(140, 240, 90), rgb(50, 160, 40), 3, 29));
        return img;
    });
    add("gauge/frame", {12, 12, 12, 12}, [] {
        PixelImage img(64, 32);
        // The opening is exactly the shape of "gauge/fill", so the fill fits the frame without a
        // gap.
        paint(img, cut(roundBox(0, 0, 64, 32, 12), roundBox(3, 3, 61, 29, 10)), rgb(255, 220, 120));
        return img;
    });
    // The bound is the length of kIcons.
    for (int i = 0; i < 30; ++i) add(iconSprite(i), {}, [i] { return icon(i); });
    // Inline sprites of the rich text, by the indices the texts use.
    add(inlineSprite(0), {}, [] { return icon(28); });
    add(inlineSprite(1), {}, [] { return piggy(rgb(245, 150, 190)); });
    add(inlineSprite(2), {}, [] { return gem(rgb(60, 200, 250)); });
    add(inlineSprite(3), {}, [] { return icon(22); });
    add(inlineSprite(4), {}, [] { return crown(); });
    add(inlineSprite(5), {}, [] { return gem(rgb(200, 80, 250)); });
    // Filled by the constructor alone: plain white that takes on whatever tint it is drawn with.
    add("ui/white", {}, [] { return PixelImage(4, 4, {255, 255, 255, 255}); });
    // Particle sprites: white, so each particle's colour tints them.
    add("fx/glow", {}, [] {
        PixelImage img(64, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // Distance from the centre, scaled so that the image's half width is 1.
                const float d = std::hypot(x + 0.5f - 32, y + 0.5f - 32) / 32;
                // Alpha falls from the centre outwards; halfway out it is about 110. The test
                // keeps the corners transparent and spares pow a negative base, which gives no
                // number with this exponent. set is enough, as nothing lies beneath.
                if (d < 1) img.set(x, y, rgb(255, 255, 255, static_cast<int>(255 * std::pow(1 - d, 1.2f))));
            }
        return img;
    });
    add("fx/spark", {}, [] {
        PixelImage img(64, 64);
        paint(img, star(32, 32, 31, 4, 0.18f), rgb(255, 255, 255));
        // The disc's radius of 7 exceeds the star's inner radius of about 5.6, so it rounds off
        // the core.
        paint(img, circle(32, 32, 7), rgb(255, 255, 255));
        return img;
    });
    add("fx/star", {}, [] {
        PixelImage img(64, 64);
        paint(img, star(32, 33, 30), rgb(255, 255, 255));
        return img;
    });
    add("fx/bubble", {}, [] {
        PixelImage img(64, 64);
        paint(img, circle(32, 32, 28), rgb(255, 255, 255, 50));
        paint(img, ring(32, 32, 28, 4), rgb(255, 255, 255, 230));
        paint(img, circle(22, 42, 6), rgb(255, 255, 255, 220));
        return img;
    });
    // Full-screen backgrounds: a neutral gradient that screens tint, and the
    // loading screen's deep blue, on which its white outlined texts read well.
    add("bg/screen", {}, [] {
        PixelImage img(8, 128);
        // The gradient varies only with y, so a width of 8 pixels is enough for a stretched
        // background.
        paint(img, roundBox(0, 0, 8, 128, 0), vertical(rgb(255, 255, 255), rgb(170, 170, 180), 0, 128));
        return img;
    });
    add("bg/loading", {}, [] {
        PixelImage img(8, 128);
        paint(img, roundBox(0, 0, 8, 128, 0), vertical(rgb(70, 140, 210), rgb(25, 50, 110), 0, 128));
        return img;
    });
    add("ui/disc", {}, [] {
        PixelImage img(64, 64);
        paint(img, circle(32, 32, 31), rgb(255, 255, 255));
        return img;
    });
    // The move-hint switch's bulb, lit or out (so it never reads as the sound switch).
    for (bool allumee : {true, false})
        add(allumee ? "icon/ampoule_on" : "icon/ampoule_off", {}, [allumee] {
            PixelImage img(64, 64);
            const Rgba8 verre = allumee ? rgb(255, 220, 60) : rgb(150, 150, 160);
            // The glow is painted before the glass to lie behind it.
            if (allumee) paint(img, circle(32, 26, 26), rgb(255, 240, 150, 110));
            paint(img, unite(circle(32, 26, 18), roundBox(24, 34, 40, 46, 3)), verre);
            paint(img, roundBox(23, 46, 41, 56, 3), rgb(110, 110, 120));
            paint(img, roundBox(27, 56, 37, 60, 2), rgb(80, 80, 90));
            return img;
        });
    // Must precede the sort, or the board sprites would stand out of order.
    addBoardArt();
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
}

const ArtCatalog::Entry* ArtCatalog::find(std::string_view name) const {
    // Finds the first name not less than the wanted one, which need not be equal, hence the check
    // below. It relies on the same order as the constructor's sort. An unknown or empty name gives
    // null.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), name,
                               [](const Entry& e, std::string_view n) { return e.name < n; });
    return it != entries_.end() && it->name == name ? &*it : nullptr;
}

std::optional<PixelImage> ArtCatalog::image(std::string_view name) const {
    const Entry* e = find(name);
    if (!e) return std::nullopt;
    // Paints a new image on every call, so a caller that needs it repeatedly should keep it.
    return e->draw();
}

std::vector<std::string> ArtCatalog::names() const {
    std::vector<std::string> out;
    // The names come out in sorted order.
    for (auto& e : entries_) out.push_back(e.name);
    return out;
}

std::string ArtCatalog::pieceSprite(int itemColor, int itemType) {
    // Both numbers start at 1, unlike the tables: (1, 4) gives "piece/champi/mega". Out of range
    // gives an empty name, which find does not know.
    if (itemColor < 1 || itemColor > 6 || itemType < 1 || itemType > 4) return {};
    return std::string("piece/") + kPieceColors[static_cast<std::size_t>(itemColor - 1)].name + "/" +
           kPieceKinds[static_cast<std::size_t>(itemType - 1)];
}

std::string ArtCatalog::buttonSprite(int color, int size, const char* state) {
    // The null test comes before state is compared or appended as text.
    if (color < 0 || color > 6 || size < 0 || size > 2 || !state) return {};
    // Compares the characters, not the pointers, so any string with a known state's text is
    // accepted. (6, 2, "down") gives "button/close/small/down".
    if (std::none_of(kButtonStates.begin(), kButtonStates.end(), [&](const char* s) { return std::string_view(s) == state; }))
        return {};
    return std::string("button/") + kButtonColors[static_cast<std::size_t>(color)].name + "/" +
           kButtonSizes[static_cast<std::size_t>(size)] + "/" + state;
}

std::string ArtCatalog::iconSprite(int icon) {
    if (icon < 0 || icon >= static_cast<int>(kIcons.size())) return {};
    return std::string("icon/") + kIcons[static_cast<std::size_t>(icon)];
}

std::string ArtCatalog::inlineSprite(int index) {
    // The range matches the six inline sprites the constructor adds.
    if (index < 0 || index > 5) return {};
    return "richtext/" + std::to_string(index);
}

}  // namespace platform
