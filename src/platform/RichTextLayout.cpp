/*
 * Turns a rich text document into positioned items, then into pixels. The layout cuts runs into
 * atoms (words, blanks, breaks, sprites), places them on lines, then settles heights, pages and
 * alignment and joins neighbouring pieces into items. Rendering draws the items of the shown page
 * into an image sized to fit them. Both steps need the same parameters and an equivalent shaper,
 * because the renderer asks again for font metrics and sprites. Positions are in scaled pixels.
 */
#include "platform/RichTextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/FontLibrary.h"
#include "platform/TextRuns.h"
#include "platform/Utf8.h"

namespace platform {

namespace {
// Text sizes come from server text (size tags): a glyph taller than this, or a
// baked label wider or taller than kMaxTextureSide, is never drawn.
constexpr int kMaxPixelSize = 512;
constexpr int kMaxTextureSide = 4096;

// Gives a whole size from 1 to kMaxPixelSize: 17.6 becomes 18, and 0 or a negative becomes 1. The
// upper limit is tested before rounding, so a huge or infinite size is never converted to int.
int pixelSizeOf(float size) {
    if (!(size > 1)) return 1;  // also NaN
    return size >= kMaxPixelSize ? kMaxPixelSize : static_cast<int>(std::lround(size));
}
}  // namespace

namespace {

// A piece measured as a whole before it is placed. It points at its run in the document, which
// must outlive the layout work.
struct Atom {
    enum class Kind { Word, Space, Break, Sprite };
    Kind kind = Kind::Word;
    std::string text;
    const RichTextRun* run = nullptr;
    FontRequest font;
    FontLineMetrics metrics;
    float width = 0;
    float spriteHeight = 0;
    float lineHeight = -1;  // from a line-height tag, in pixels
};

// An atom, or one part of a cut word, with x counted from the line's start before alignment. The
// pointer goes into atoms_, which must not grow once placing has begun.
struct Placed {
    const Atom* atom;
    std::string text;
    float x;
    float width;
};

// A no-break space is not listed, so it stays inside its word and does not offer a place to wrap.
bool isSpace(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == 0x3000; }

// The working state of one layout. run() moves the result out at the end, so each object serves a
// single call.
class Layouter {
public:
    Layouter(const RichTextDocument& doc, const RichTextLayoutParams& p, TextShaper& shaper)
        : doc_(doc), p_(p), shaper_(shaper) {}

    RichTextLayout run() {
        out_.links = doc_.links;
        out_.plainText = doc_.plainText;
        out_.width = std::max(0.0f, p_.width * p_.scale);
        buildAtoms();
        placeAtoms();
        finishLines();
        return std::move(out_);
    }

private:
    FontRequest fontOf(const RichTextStyle& st) const {
        FontRequest f;
        f.family = st.font.empty() ? p_.font : st.font;
        float size = p_.fontSize;
        if (st.size) {
            // A size tag (server text among others) may enlarge a label up to twice
            // its own size and never beyond its box's height.
            float cap = 2 * p_.fontSize;
            // With a font size of 20 and a box 30 high the cap is min(40, 30) = 30. In a box 10
            // high it is 20, as the inner max leaves the label's own size allowed.
            if (p_.height > 0) cap = std::min(cap, std::max(p_.fontSize, p_.height));
            size = std::min(st.size->resolve(p_.fontSize, p_.fontSize), cap);
        }
        f.pixelSize = pixelSizeOf(size * p_.scale);
        f.bold = st.bold;
        f.italic = st.italic;
        return f;
    }

    void buildAtoms() {
        for (const RichTextRun& r : doc_.runs) {
            Atom base;
            base.run = &r;
            base.font = fontOf(r.style);
            base.metrics = shaper_.metrics(base.font);
            // The tag is resolved in the label's unscaled units, so the font's pixel height is
            // divided by the scale going in and the result multiplied by it coming out.
            if (r.style.lineHeight)
                base.lineHeight = r.style.lineHeight->resolve(base.metrics.lineHeight / p_.scale,
                                                              base.metrics.lineHeight / p_.scale) * p_.scale;
            if (r.kind == RichTextRun::Kind::LineBreak) {
                base.kind = Atom::Kind::Break;
                atoms_.push_back(base);
                continue;
            }
            if (r.kind == RichTextRun::Kind::Sprite) {
                const PixelImage* img = p_.sprites ? p_.sprites(r.sprite) : nullptr;
                // A sprite that is not found leaves no atom and takes no room, so the words on
                // either side of it may end up in one group.
                if (!img || img->empty()) continue;
                base.kind = Atom::Kind::Sprite;
                base.spriteHeight = static_cast<float>(base.font.pixelSize);
                // The sprite is as high as the font's pixel size and keeps its proportions: a 64
                // by 32 image at size 20 is 40 wide.
                base.width = base.spriteHeight * img->width() / img->height();
                atoms_.push_back(base);
                continue;
            }
            // Words and runs of blanks, each measured as one shaped piece.
            const std::vector<char32_t> cps = utf8::decodeAll(r.text);
            std::size_t i = 0;
            while (i < cps.size()) {
                bool space = isSpace(cps[i]);
                // Each piece takes the run's style from base. A word that changes style halfway
                // becomes two atoms, which placeAtoms() holds together again.
                Atom a = base;
                a.kind = space ? Atom::Kind::Space : Atom::Kind::Word;
                while (i < cps.size() && isSpace(cps[i]) == space) utf8::append(a.text, cps[i++]);
                a.width = shaper_.measure(a.font, a.text);
                atoms_.push_back(std::move(a));
            }
        }
    }

    // A width of zero means no limit, so such a label breaks only at its explicit breaks.
    bool wraps() const { return p_.wrap && out_.width > 0; }

    // Closes the current line. breakAtom is the break that ended it, or null when it wrapped or
    // the text ran out; finishLines() uses this to size empty lines and to choose which lines to
    // justify. lines_ and lineBreakAtoms_ grow together and share their indexes.
    void newLine(const Atom* breakAtom) {
        // Trailing blanks take no room at the end of a line.
        while (!current_.empty() && current_.back().atom->kind == Atom::Kind::Space) current_.pop_back();
        lines_.push_back(std::move(current_));
        lineBreakAtoms_.push_back(breakAtom);
        current_.clear();
        x_ = 0;
    }

    bool lineHasContent() const { return !current_.empty(); }

    void place(const Atom& a, std::string text, float width) {
        current_.push_back({&a, std::move(text), x_, width});
        x_ += width;
    }

    // A word wider than the whole line is cut between code points.
    void placeCut(const Atom& a) {
        out_.wordBroken = true;
        std::string piece;
        float pieceW = 0;
        for (char32_t c : utf8::decodeAll(a.text)) {
            std::string cp;
            utf8::append(cp, c);
            float w = shaper_.measure(a.font, cp);
            // On an empty line the first code point is placed even if it is wider than the line,
            // otherwise nothing could ever be placed. With a width of 100 and code points 30 wide,
            // three fit at 90 and the fourth, reaching 120, starts a new line.
            if (x_ + pieceW + w > out_.width && (lineHasContent() || !piece.empty())) {
                if (!piece.empty()) place(a, std::move(piece), pieceW);
                piece.clear();
                pieceW = 0;
                newLine(nullptr);
            }
            piece += cp;
            pieceW += w;
        }
        // The remainder stays on the open line, so the text after the word follows it directly.
        if (!piece.empty()) place(a, std::move(piece), pieceW);
    }

    void placeAtoms() {
        if (atoms_.empty()) return;  // no text, no line
        std::size_t i = 0;
        bool wrapped = false;  // the line began by wrapping: leading blanks vanish
        while (i < atoms_.size()) {
            const Atom& a = atoms_[i];
            if (a.kind == Atom::Kind::Break) {
                newLine(&a);
                wrapped = false;
                ++i;
                continue;
            }
            if (a.kind == Atom::Kind::Space) {
                // Blanks are placed even past the right edge, as newLine() removes them if the
                // line ends there. Those at the start of the text or after a break stay as
                // indentation.
                if (!(wrapped && !lineHasContent())) place(a, a.text, a.width);
                ++i;
                continue;
            }
            // A word group: words and sprites with no blank between them.
            std::size_t j = i;
            // The group is measured as one, so a word whose second half is bold does not wrap at
            // the change of style.
            float groupW = 0;
            while (j < atoms_.size() && (atoms_[j].kind == Atom::Kind::Word || atoms_[j].kind == Atom::Kind::Sprite))
                groupW += atoms_[j++].width;
            // With a width of 200, a group of 60 at x 150 would reach 210 and moves to a new line.
            // The small tolerance keeps rounding in the sums from wrapping text that fits exactly.
            if (wraps() && x_ + groupW > out_.width + 0.01f && lineHasContent()) {
                newLine(nullptr);
                wrapped = true;
                // Blanks already placed at the start of the new line are dropped.
            }
            // A group too wide for any line has by now been moved to a line of its own, and only
            // then is it cut.
            bool cut = wraps() && groupW > out_.width + 0.01f;
            for (std::size_t k = i; k < j; ++k) {
                const Atom& w = atoms_[k];
                if (cut && w.kind == Atom::Kind::Word)
                    placeCut(w);
                else {
                    // When cutting, only sprites come this way: they are never split but move
                    // whole to the next line.
                    if (cut && x_ + w.width > out_.width && lineHasContent()) newLine(nullptr);
                    place(w, w.text, w.width);
                }
            }
            i = j;
        }
        // Closes the line still open. Text ending in a break also gets an empty last line, so a
        // word and a break make two lines. The emptiness test must come before back().
        if (!current_.empty() || lines_.empty() || lineBreakAtoms_.back() != nullptr) newLine(nullptr);
    }

    // The metrics of the label's own font, for an empty line with no break to take a height from,
    // such as the one after a final break.
    FontLineMetrics baseMetrics() {
        FontRequest f;
        f.family = p_.font;
        f.pixelSize = pixelSizeOf(p_.fontSize * p_.scale);
        return shaper_.metrics(f);
    }

    // Stacks the lines in one column from y = 0, splits that column into pages, then moves and
    // aligns each line. Items come last because they copy their line's final y and baseline.
    void finishLines() {
        FontLineMetrics base = baseMetrics();
        float y = 0;
        float spacing = p_.lineSpacing * p_.scale;
        for (std::size_t li = 0; li < lines_.size(); ++li) {
            auto& pl = lines_[li];
            float asc = 0, desc = 0, natural = 0, forced = -1;
            auto take = [&](const Atom& a) {
                asc = std::max(asc, a.metrics.ascent);
                desc = std::max(desc, a.metrics.descent);
                natural = std::max(natural, a.metrics.lineHeight);
                if (a.lineHeight >= 0) forced = std::max(forced, a.lineHeight);
            };
            for (auto& it : pl) take(*it.atom);
            if (pl.empty()) {
                if (const Atom* b = lineBreakAtoms_[li]) take(*b);
                else {
                    asc = base.ascent;
                    desc = base.descent;
                    natural = base.lineHeight;
                }
            }
            // A line-height tag replaces the natural height even when it is smaller; of several
            // tags on a line the largest counts.
            float lh = forced >= 0 ? forced : natural;
            LaidOutLine line;
            line.y = y;
            line.height = lh;
            // The room beyond ascent and descent is shared equally above and below. Ascent 16,
            // descent 4 and height 30 put the baseline 21 below the line's top; a height of 16
            // makes the room negative and puts it at 14.
            line.baseline = y + asc + (lh - asc - desc) / 2;
            line.width = pl.empty() ? 0 : pl.back().x + pl.back().width;
            out_.renderedWidth = std::max(out_.renderedWidth, line.width);
            out_.lines.push_back(line);
            // Spacing goes between lines only, so the rendered height has no gap at its end.
            y += lh + (li + 1 < lines_.size() ? spacing : 0);
        }
        out_.renderedHeight = y;
        assignPages();
        // Without a set width the widest line serves as the box, so shorter lines can still be
        // centred or set right.
        float boxW = out_.width > 0 ? out_.width : out_.renderedWidth;
        float boxH = p_.height * p_.scale;
        float pageTop = 0, pageBottom = 0;
        bool first = true;
        for (auto& l : out_.lines)
            if (l.page == out_.pageShown) {
                if (first) pageTop = l.y;
                first = false;
                pageBottom = l.y + l.height;
            }
        float contentH = pageBottom - pageTop;
        float shift = 0;
        // Only the shown page's height counts. A box of 100 with 60 of content shifts by 20 here,
        // or by 40 for Bottom. Content taller than the box gives a negative shift and runs out
        // above it.
        if (boxH > 0 && p_.verticalAlign == TextVerticalAlign::Middle) shift = (boxH - contentH) / 2;
        if (boxH > 0 && p_.verticalAlign == TextVerticalAlign::Bottom) shift = boxH - contentH;
        // The page tops are collected before the loop below, which overwrites the y values that
        // pageTopOf() reads.
        std::vector<float> pageTops(static_cast<std::size_t>(out_.pageCount) + 1, 0);
        for (int pg = 1; pg <= out_.pageCount; ++pg) pageTops[static_cast<std::size_t>(pg)] = pageTopOf(pg);
        for (std::size_t li = 0; li < lines_.size(); ++li) {
            LaidOutLine& l = out_.lines[li];
            float top = pageTops[static_cast<std::size_t>(l.page)];
            // Each page is brought to the same top, so the lines of different pages overlap.
            // Whoever reads the items must pick the shown page with onShownPage().
            float dy = shift - top;
            l.y += dy;
            l.baseline += dy;
            TextAlign align = p_.align;
            // The first piece on a line decides the alignment of the whole line; an align tag
            // further along it has no effect.
            if (!lines_[li].empty() && lines_[li].front().atom->run->style.align)
                align = *lines_[li].front().atom->run->style.align;
            float dx = 0;
            if (align == TextAlign::Center) dx = (boxW - l.width) / 2;
            if (align == TextAlign::Right) dx = boxW - l.width;
            // Justified: a line that wrapped shares the room left over between its blanks.
            float spread = 0;
            if (align == TextAlign::Justified && lineBreakAtoms_[li] == nullptr && li + 1 < lines_.size()) {
                int blanks = 0;
                for (const Placed& pc : lines_[li]) blanks += pc.atom->kind == Atom::Kind::Space;
                if (blanks > 0 && boxW > l.width) spread = (boxW - l.width) / static_cast<float>(blanks);
            }
            if (spread > 0) l.width = boxW;
            emitItems(lines_[li], l, static_cast<int>(li), dx, spread);
        }
    }

    float pageTopOf(int page) const {
        for (auto& l : out_.lines)
            if (l.page == page) return l.y;
        return 0;
    }

    void assignPages() {
        float pageH = p_.height * p_.scale;
        int page = 1;
        float top = 0;
        bool firstOnPage = true;
        if (p_.paged && pageH > 0) {
            for (auto& l : out_.lines) {
                // With a page 100 high and lines of 40, the third line would end at 120, so it
                // opens page 2 and later lines are measured from its y of 80. The first line stays
                // on page 1 however tall it is, and half a pixel of overrun is forgiven.
                if (!firstOnPage && l.y + l.height - top > pageH + 0.5f) {
                    ++page;
                    top = l.y;
                }
                firstOnPage = false;
                l.page = page;
            }
        }
        out_.pageCount = page;
        // A page outside the range shows the nearest one: 0 gives the first page, and 9 of 3 gives
        // the third.
        out_.pageShown = std::clamp(p_.page, 1, page);
    }

    void emitItems(const std::vector<Placed>& pl, const LaidOutLine& l, int lineIndex, float dx, float spread) {
        // Right-to-left words are put in order by the shaper, which needs each
        // style's part of the line as one run: a pixel of rounding is the lesser harm.
        const bool rightToLeft =
            std::any_of(pl.begin(), pl.end(), [](const Placed& pc) { return hasRightToLeft(pc.text); });
        for (const Placed& pc : pl) {
            const Atom& a = *pc.atom;
            const RichTextStyle& st = a.run->style;
            // dx keeps growing along the line, so each later piece is moved by the shares of all
            // the blanks before it.
            if (a.kind == Atom::Kind::Space) dx += spread;
            // Runs of one style side by side on a line become one item (not when
            // justified: each word then stands at its own place).
            // A font engine that rounds each piece's advance draws a joined run
            // wider than its pieces laid end to end: such a run stays split, so
            // no line is drawn wider than it was laid out. Items stay short, so
            // measuring each join costs little even on a line that never wraps.
            constexpr std::size_t kMaxItemBytes = 256;
            // Pieces of the same run share font, colour, material, underline and link, so
            // comparing the run is enough to know they can be joined.
            if (spread == 0 && !out_.items.empty() && a.kind != Atom::Kind::Sprite && lastRun_ == a.run &&
                out_.items.back().line == lineIndex && out_.items.back().kind == LaidOutItem::Kind::Text &&
                out_.items.back().text.size() + pc.text.size() <= kMaxItemBytes) {
                LaidOutItem& prev = out_.items.back();
                // The distance from the item's start to this piece's end: an item at 10 and a
                // piece at 50 that is 20 wide give 60, and a joined text measuring up to 60.5 is
                // accepted.
                const float placed = pc.x + dx + pc.width - prev.x;
                std::string joined = prev.text + pc.text;
                const float measured = shaper_.measure(prev.font, joined);
                if (measured <= placed + 0.5f || rightToLeft) {
                    prev.text = std::move(joined);
                    // The larger width is kept, so the link area and the image bounds cover the
                    // text both as placed and as drawn.
                    prev.width = std::max(placed, measured);
                    continue;
                }
            }
            LaidOutItem it;
            it.kind = a.kind == Atom::Kind::Sprite ? LaidOutItem::Kind::Sprite : LaidOutItem::Kind::Text;
            it.text = pc.text;
            it.sprite = a.run->sprite;
            it.x = pc.x + dx;
            it.y = l.y;
            it.width = pc.width;
            it.height = l.height;
            it.baseline = l.baseline;
            it.font = a.font;
            it.color = st.color ? *st.color : p_.color;
            it.material = st.material.empty() ? p_.material : st.material;
            it.underline = st.underline;
            it.link = st.link;
            it.line = lineIndex;
            out_.items.push_back(std::move(it));
            lastRun_ = a.run;
        }
    }

    const RichTextDocument& doc_;
    const RichTextLayoutParams& p_;
    TextShaper& shaper_;
    RichTextLayout out_;
    std::vector<Atom> atoms_;
    std::vector<std::vector<Placed>> lines_;
    std::vector<const Atom*> lineBreakAtoms_;  // the break that ended each line, if any
    std::vector<Placed> current_;
    float x_ = 0;
    // The run of the item last added to out_.items. Joining leaves it alone, since the run is then
    // the same.
    const RichTextRun* lastRun_ = nullptr;
};

// Nearest-neighbour scaling with source-over blending, for inline sprites.
void drawScaled(PixelImage& dst, const PixelImage& src, float x, float y, float w, float h, Rgba8 tint) {
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    int x1 = static_cast<int>(std::ceil(x + w)), y1 = static_cast<int>(std::ceil(y + h));
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            // Each pixel is sampled at its centre, and centres outside the rectangle are skipped.
            // For a source 16 wide drawn 32 wide at x = 10, pixel 13 has u = 3.5 / 32 and reads
            // column 1.
            float u = (px + 0.5f - x) / w, v = (py + 0.5f - y) / h;
            if (u < 0 || v < 0 || u >= 1 || v >= 1) continue;
            Rgba8 s = src.at(static_cast<int>(u * src.width()), static_cast<int>(v * src.height()));
            // Only the tint's alpha is used; the sprite keeps its own colours.
            s.a = static_cast<std::uint8_t>(s.a * tint.a / 255);
            dst.blend(px, py, s);
        }
}

// Multiplies two opacities: 128 with 128 gives 64, and 255 leaves c unchanged.
Rgba8 withAlpha(Rgba8 c, std::uint8_t alpha) {
    c.a = static_cast<std::uint8_t>(c.a * alpha / 255);
    return c;
}

}  // namespace

// An item whose line number is negative or past the last line counts as not shown.
bool RichTextLayout::onShownPage(const LaidOutItem& item) const {
    return item.line >= 0 && static_cast<std::size_t>(item.line) < lines.size() &&
           lines[static_cast<std::size_t>(item.line)].page == pageShown;
}

// Takes a point in layout coordinates and returns the first link hit, or -1. The right and bottom
// edges are excluded, so a point where two items touch belongs to one of them. An item is as high
// as its line, so the space above and below the glyphs responds too.
int RichTextLayout::linkAt(float x, float y) const {
    for (const LaidOutItem& it : items)
        if (it.link >= 0 && onShownPage(it) && x >= it.x && x < it.x + it.width && y >= it.y && y < it.y + it.height)
            return it.link;
    return -1;
}

RichTextLayout layoutRichText(const RichTextDocument& doc, const RichTextLayoutParams& params, TextShaper& shaper) {
    return Layouter(doc, params, shaper).run();
}

RenderedText renderRichText(const RichTextLayout& layout, const RichTextLayoutParams& params, TextShaper& shaper) {
    // The image covers what is drawn, not the whole box: an empty part of a
    // label costs nothing to draw each frame.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    float pad = 2;
    for (const LaidOutItem& it : layout.items) {
        if (!layout.onShownPage(it)) continue;
        minX = std::min(minX, it.x);
        maxX = std::max(maxX, it.x + it.width);
        minY = std::min(minY, it.y);
        maxY = std::max(maxY, it.y + it.height);
        TextMaterial m = textMaterialNamed(it.material);
        // The margin must hold the outline plus the larger shadow offset. At size 40, an outline
        // of 0.125 and a shadow of 0.25 need 5 + 10 pixels, and 2 more make 17. The widest need is
        // used on all four sides.
        float extra = m.outline * it.font.pixelSize + (m.shadow ? std::max(m.shadowX, m.shadowY) * it.font.pixelSize : 0);
        pad = std::max(pad, std::ceil(extra) + 2);
    }
    // The bounds are still reversed when no item is on the shown page, and the result is then
    // empty.
    if (minX > maxX) return {};
    RenderedText out;
    // The origin is where the layout's zero point falls in the image: with minX 10 and pad 2 it is
    // -8, so an item at x 10 is drawn at 2. Whole numbers keep the image aligned with the pixel
    // grid.
    out.originX = std::floor(pad - minX);
    out.originY = std::floor(pad - minY);
    // A label's texture is clipped to a bounded size: server text can ask for any size.
    auto side = [](float v) { return static_cast<int>(std::clamp(std::ceil(v), 0.0f, float(kMaxTextureSide - 1))) + 1; };
    int w = side(maxX - minX + 2 * pad);
    int h = side(maxY - minY + 2 * pad);
    out.image = PixelImage(w, h);
    for (const LaidOutItem& it : layout.items) {
        if (!layout.onShownPage(it)) continue;
        float ox = out.originX + it.x;
        FontLineMetrics fm = shaper.metrics(it.font);
        if (it.kind == LaidOutItem::Kind::Sprite) {
            const PixelImage* img = params.sprites ? params.sprites(it.sprite) : nullptr;
            if (!img || img->empty()) continue;
            float sh = static_cast<float>(it.font.pixelSize);
            // The sprite's bottom edge sits a quarter of the descent below the baseline.
            float top = out.originY + it.baseline + fm.descent * 0.25f - sh;
            drawScaled(out.image, *img, ox, top, it.width, sh, {255, 255, 255, it.color.a});
            continue;
        }
        if (it.text.empty()) continue;
        TextMaterial m = textMaterialNamed(it.material);
        // The glyph image is placed with its top one ascent above the baseline.
        int top = static_cast<int>(std::lround(out.originY + it.baseline - fm.ascent));
        int left = static_cast<int>(std::lround(ox));
        int outlinePx = static_cast<int>(std::lround(m.outline * it.font.pixelSize));
        PixelImage face = shaper.render(it.font, it.text, 0);
        PixelImage outline;
        if (outlinePx > 0) outline = shaper.render(it.font, it.text, outlinePx);
        if (m.shadow) {
            int sx = static_cast<int>(std::lround(m.shadowX * it.font.pixelSize));
            int sy = static_cast<int>(std::lround(m.shadowY * it.font.pixelSize));
            // With an outline the shadow is cast by the outlined shape, and it is drawn first so
            // that outline and face cover it.
            const PixelImage& src = outlinePx > 0 ? outline : face;
            int o = outlinePx > 0 ? outlinePx : 0;
            out.image.drawImage(src, left - o + sx, top - o + sy, withAlpha(m.shadowColor, it.color.a));
        }
        // The outline image is set back by the outline's width on both axes, which lines its
        // glyphs up with the face drawn over it.
        if (outlinePx > 0)
            out.image.drawImage(outline, left - outlinePx, top - outlinePx, withAlpha(m.outlineColor, it.color.a));
        out.image.drawImage(face, left, top, it.color);
        PixelImage colour = shaper.renderColour(it.font, it.text);
        // A white tint leaves the glyphs' own colours as they are and applies only the text's
        // opacity.
        if (!colour.empty()) out.image.drawImage(colour, left, top, {255, 255, 255, it.color.a});
        if (it.underline) {
            // One pixel up to size 27, then a fourteenth of the size: 42 gives 3. Blanks are items
            // too, so the line runs on between underlined words.
            int thick = std::max(1, it.font.pixelSize / 14);
            int uy = static_cast<int>(std::lround(out.originY + it.baseline + fm.descent * 0.4f));
            out.image.fillRect({left, uy, static_cast<int>(std::lround(it.width)), thick}, it.color);
        }
    }
    return out;
}

}  // namespace platform
