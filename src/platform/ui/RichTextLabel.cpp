/*
 * Turns a label's text into one textured quad, with each stage run on demand and cached. The text
 * is parsed into a document, the document is laid out for the rect, the layout is rendered to a
 * texture, and the mesh places that texture over the rect. Most setters only store a value:
 * refreshLayout compares the current parameters with those last asked for and lays out again when
 * they differ. Each new layout raises a version number, which tells the texture stage whether its
 * picture is still current. The shaper and sprite sheets are shared by all labels.
 */
#include "platform/ui/RichTextLabel.h"

#include <cmath>
#include <map>
#include <string>

#include "platform/GameObject.h"
#include "platform/Utf8.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {
namespace {

// Built on first use, so a label measured before anything is installed still has a shaper.
std::shared_ptr<TextShaper>& installedShaper() {
    static std::shared_ptr<TextShaper> s = std::make_shared<FixedTextShaper>();
    return s;
}

RichTextLabel::SpriteSheet& sheet() {
    static RichTextLabel::SpriteSheet s;
    return s;
}

std::map<std::string, RichTextLabel::SpriteSheet, std::less<>>& namedSheets() {
    static std::map<std::string, RichTextLabel::SpriteSheet, std::less<>> m;
    return m;
}

// The sheet a label names, the default one for a name nobody registered.
const RichTextLabel::SpriteSheet& sheetFor(const std::string& asset) {
    if (asset.empty()) return sheet();
    const auto& m = namedSheets();
    const auto it = m.find(asset);
    // A name registered with an empty function also falls back to the default sheet, which may
    // itself be empty.
    return it != m.end() && it->second ? it->second : sheet();
}

Rgba8 toRgba8(Color c) {
    Color32 q = Color32::from(c);
    return {q.r, q.g, q.b, q.a};
}

}  // namespace

// Null puts the fixed-metrics shaper back, so shaper() can dereference the pointer without a
// check.
void RichTextLabel::setShaper(std::shared_ptr<TextShaper> s) {
    installedShaper() = s ? std::move(s) : std::make_shared<FixedTextShaper>();
}
TextShaper& RichTextLabel::shaper() { return *installedShaper(); }
void RichTextLabel::setSpriteSheet(SpriteSheet s) { sheet() = std::move(s); }
void RichTextLabel::setSpriteSheet(const std::string& asset, SpriteSheet s) { namedSheets()[asset] = std::move(s); }

void RichTextLabel::setSpriteAsset(std::string asset) {
    if (asset == spriteAsset_) return;
    spriteAsset_ = std::move(asset);
    // Flagged by hand because one std::function cannot be compared with another: refreshLayout
    // cannot rely on its parameter check to notice a different sheet.
    laidOut_ = false;
}

void RichTextLabel::setRichText(bool on) {
    if (on == richText_) return;
    richText_ = on;
    // The same text gives a different document with tags on or off, so the parse is dropped along
    // with the layout.
    parsed_ = false;
    laidOut_ = false;
}

void RichTextLabel::setEllipsis(bool on) {
    if (on == ellipsis_) return;
    ellipsis_ = on;
    laidOut_ = false;
}

void RichTextLabel::setText(std::string t) {
    // Setting an equal text keeps the parse, the layout and the texture, so callers may set it
    // every frame at little cost.
    if (t == text()) return;
    TextGraphic::setText(std::move(t));
    parsed_ = false;
    laidOut_ = false;
}

float RichTextLabel::pixelScale() const {
    // Laid out at the canvas's pixel density, so the glyphs are drawn 1:1.
    const Canvas* c = canvas();
    float s = c ? c->scaleFactor() : 1.0f;
    // A tiny, zero or NaN factor is read as 1, which keeps the divisions by the scale elsewhere
    // finite.
    return s > 0.01f ? s : 1.0f;
}

RichTextLayoutParams RichTextLabel::params() const {
    RichTextLayoutParams p;
    Rect r = const_cast<RichTextLabel*>(this)->rectTransform().rect();
    // Width and height stay in canvas units; the fit tests multiply them by the scale. A rect 200
    // wide at scale 1.5 gives 300 pixels.
    p.width = r.width;
    p.height = r.height;
    p.scale = pixelScale();
    p.fontSize = fontSize_;
    p.font = font_;
    p.material = material_;
    // The alpha is applied when drawing, so a fade does not rebuild the texture.
    p.color = toRgba8(drawColor().withAlpha(1));
    p.align = align_;
    p.verticalAlign = valign_;
    p.wrap = wrap_;
    p.lineSpacing = lineSpacing_;
    p.paged = paged_;
    p.page = page_;
    p.sprites = sheetFor(spriteAsset_);
    return p;
}

void RichTextLabel::setFontSizeRange(float min, float max) {
    // A reversed or non-positive range is read as the nearest sound one.
    if (!(min > 1)) min = 1;
    // Both tests are negated so that NaN is caught too. (40, 20) becomes 40 to 40, and (0, 30)
    // becomes 1 to 30.
    if (!(max >= min)) max = min;
    fontSizeMin_ = min;
    fontSizeMax_ = max;
}

float RichTextLabel::shownFontSize() {
    refreshLayout();
    // The laid parameters carry the size automatic sizing chose, while fontSize_ keeps the size
    // that was set.
    return laidParams_.fontSize;
}

namespace {
// Stricter than overflows(): a word broken between letters or a single line that is too tall also
// counts as not fitting, so automatic sizing goes on to a smaller size.
bool fitsBox(const RichTextLayout& l, const RichTextLayoutParams& p) {
    constexpr float kSlack = 0.5f;  // rounding of the measured advances
    return !l.wordBroken && l.renderedWidth <= p.width * p.scale + kSlack &&
           l.renderedHeight <= p.height * p.scale + kSlack;
}
}  // namespace

// Changes p as it searches and leaves in it the size and wrap of the chosen layout; refreshLayout
// keeps these for rendering.
void RichTextLabel::autoSizedLayout(RichTextLayoutParams& p, TextShaper& s) {
    // Only whole sizes are tried. A range without a whole number, such as 18.2 to 18.8, becomes
    // the single size 19.
    const int lo = static_cast<int>(std::ceil(fontSizeMin_));
    const int hi = std::max(lo, static_cast<int>(std::floor(fontSizeMax_)));
    // The largest whole size in [lo, hi] that fits, with the given wrap; most
    // labels fit at the maximum, so that one is tried first.
    auto largest = [&](bool wrap) {
        p.wrap = wrap;
        p.fontSize = static_cast<float>(hi);
        RichTextLayout l = layoutRichText(doc_, p, s);
        if (fitsBox(l, p)) {
            layout_ = std::move(l);
            return true;
        }
        // Binary search over the sizes below the maximum, relying on smaller text fitting wherever
        // larger text does. With 10 to 20, after 20 fails it tries 14, then 17 if 14 fits or 11 if
        // not. When both limits are equal the loop does not run.
        int a = lo, b = hi - 1, found = -1;
        RichTextLayout best;
        while (a <= b) {
            const int m = (a + b) / 2;
            p.fontSize = static_cast<float>(m);
            l = layoutRichText(doc_, p, s);
            if (fitsBox(l, p)) {
                found = m;
                // Keeps the best layout so far, so the winning size is not laid out a second time.
                best = std::move(l);
                a = m + 1;
            } else {
                b = m - 1;
            }
        }
        // Here p still holds the last size tried; the code after the lambda sets size and wrap
        // again.
        if (found < 0) return false;
        p.fontSize = static_cast<float>(found);
        layout_ = std::move(best);
        return true;
    };
    if (largest(wrap_)) return;
    // Wrapping is the second resort only without an ellipsis, since a label that has one is cut on
    // its single line instead.
    if (!wrap_ && !ellipsis_ && largest(true)) return;
    // Nothing fits: the minimum size, wrapped, a too-long word cut between
    // letters (or, with an ellipsis, as it wraps: the cut comes next).
    p.wrap = ellipsis_ ? wrap_ : true;
    p.fontSize = static_cast<float>(lo);
    layout_ = layoutRichText(doc_, p, s);
}

namespace {
// A zero or negative width or height sets no limit on that side.
bool overflows(const RichTextLayout& l, const RichTextLayoutParams& p) {
    constexpr float kSlack = 0.5f;
    if (p.width > 0 && l.renderedWidth > p.width * p.scale + kSlack) return true;
    return l.lines.size() > 1 && p.height > 0 && l.renderedHeight > p.height * p.scale + kSlack;
}

// Counts code points, not bytes: "né" is two units though it takes three bytes. A break or sprite
// is one unit, so a cut keeps it whole or drops it.
std::size_t unitsOf(const RichTextRun& r) {
    return r.kind == RichTextRun::Kind::Text ? utf8::decodeAll(r.text).size() : 1;
}

// The first n units (code points, breaks, sprites) of doc, blanks at its end
// dropped, then the mark.
RichTextDocument startWithMark(const RichTextDocument& doc, std::size_t n, const std::string& mark) {
    RichTextDocument out;
    out.links = doc.links;
    for (const RichTextRun& r : doc.runs) {
        if (n == 0) break;
        const std::size_t u = unitsOf(r);
        if (u <= n) {
            out.runs.push_back(r);
            n -= u;
            continue;
        }
        // Only a text run can be longer than what is left, as the others count one. The copy keeps
        // its style, and cutting by code point never splits a UTF-8 sequence. With n = 3, runs
        // "ab" and "cdef" give "ab" and "c".
        RichTextRun cut = r;
        cut.text.clear();
        const std::vector<char32_t> cps = utf8::decodeAll(r.text);
        for (std::size_t k = 0; k < n; ++k) utf8::append(cut.text, cps[k]);
        out.runs.push_back(std::move(cut));
        n = 0;
    }
    // Walks back over blanks, breaks and emptied text runs until a letter or sprite ends the text,
    // so "Hello " plus a break gets its mark right after the "o".
    while (!out.runs.empty()) {
        RichTextRun& last = out.runs.back();
        if (last.kind == RichTextRun::Kind::LineBreak) {
            out.runs.pop_back();
            continue;
        }
        if (last.kind != RichTextRun::Kind::Text) break;
        while (!last.text.empty() && (last.text.back() == ' ' || last.text.back() == '\t')) last.text.pop_back();
        if (!last.text.empty()) break;
        out.runs.pop_back();
    }
    // The mark joins the last text run and so takes its style. After a sprite it gets its own run
    // in the sprite's style; with nothing left it has the default style.
    if (!out.runs.empty() && out.runs.back().kind == RichTextRun::Kind::Text) {
        out.runs.back().text += mark;
    } else {
        RichTextRun r;
        r.text = mark;
        if (!out.runs.empty()) r.style = out.runs.back().style;
        out.runs.push_back(std::move(r));
    }
    for (const RichTextRun& r : out.runs) out.plainText += r.kind == RichTextRun::Kind::LineBreak ? std::string("\n") : r.text;
    return out;
}
}  // namespace

void RichTextLabel::ellipsizedLayout(const RichTextLayoutParams& p, TextShaper& s) {
    // Three dots stand in when the font has no glyph for the single ellipsis character.
    const std::string mark = fontHasAllGlyphs(s, p.font, "\u2026") ? "\u2026" : "...";
    std::size_t total = 0;
    for (const RichTextRun& r : doc_.runs) total += unitsOf(r);
    // The longest start that fits (a longer start never fits better); the
    // whole text does not, the mark alone is shown even when it does not.
    std::size_t fits = 0, fails = total;
    // The mark alone is the starting answer, and it stays if no longer start fits.
    RichTextLayout best = layoutRichText(startWithMark(doc_, 0, mark), p, s);
    // Binary search: a start of "fits" units is known to fit or is zero, and "fails" is known or
    // taken not to. With 10 units it tries 5, then 7 or 2, and ends when the two are neighbours.
    while (fails - fits > 1) {
        const std::size_t m = fits + (fails - fits) / 2;
        RichTextLayout l = layoutRichText(startWithMark(doc_, m, mark), p, s);
        if (overflows(l, p)) {
            fails = m;
        } else {
            fits = m;
            best = std::move(l);
        }
    }
    // link() and linkCount() answer for the whole text, even where the cut removed a link's words.
    best.links = doc_.links;
    layout_ = std::move(best);
}

void RichTextLabel::refreshLayout() {
    if (!parsed_) {
        doc_ = richText_ ? parseRichText(text()) : plainTextDocument(text());
        parsed_ = true;
        laidOut_ = false;
    }
    RichTextLayoutParams p = params();
    TextShaper& s = shaper();
    // The shaper is compared by address, so installing another one makes labels lay out again on
    // their next use.
    if (laidOut_ && p == askedParams_ && laidShaper_ == &s && askedAuto_ == autoSize_ && askedMin_ == fontSizeMin_ &&
        askedMax_ == fontSizeMax_ && askedEllipsis_ == ellipsis_)
        return;
    // Stored before automatic sizing changes p. Otherwise the next call would compare the set size
    // with the chosen one and lay out again each time.
    askedParams_ = p;
    askedAuto_ = autoSize_;
    askedEllipsis_ = ellipsis_;
    askedMin_ = fontSizeMin_;
    askedMax_ = fontSizeMax_;
    // Automatic sizing needs a box with both sides positive; without one the set size is used.
    if (autoSize_ && !paged_ && p.width > 0 && p.height > 0 && !doc_.runs.empty())
        autoSizedLayout(p, s);
    else
        layout_ = layoutRichText(doc_, p, s);
    // Runs after automatic sizing, because p then holds the size and wrap the cut must be measured
    // with.
    if (ellipsis_ && !paged_ && overflows(layout_, p)) ellipsizedLayout(p, s);
    laidParams_ = std::move(p);
    laidShaper_ = &s;
    laidOut_ = true;
    // Starts from zero like textureFor_, so the first layout already differs from it and gets its
    // texture.
    ++layoutVersion_;
}

const RichTextLayout& RichTextLabel::layout() {
    refreshLayout();
    return layout_;
}

// The layout is measured in label pixels: 90 pixels at scale 1.5 are 60 canvas units.
float RichTextLabel::preferredHeight() { return layout().renderedHeight / pixelScale(); }
float RichTextLabel::preferredWidth() { return layout().renderedWidth / pixelScale(); }

Vec2 RichTextLabel::preferredSize() const {
    // The const overrides cast constness away because reading a result may first have to refresh
    // the caches.
    auto* self = const_cast<RichTextLabel*>(this);
    return {self->preferredWidth(), self->preferredHeight()};
}

// The pointer leads into the cached layout, so it must not be kept past the next relayout.
const RichTextLink* RichTextLabel::link(std::size_t i) {
    const auto& links = layout().links;
    return i < links.size() ? &links[i] : nullptr;
}

int RichTextLabel::linkAtScreenPoint(Vec2 screen) {
    const RichTextLayout& l = layout();
    if (l.links.empty()) return -1;
    RectTransform& rt = rectTransform();
    Vec2 local = rt.screenPointToLocal(screen);
    Rect r = rt.rect();
    float s = pixelScale();
    // Local space has its origin at the pivot with y up; the layout counts pixels from the
    // top-left corner with y down. With r.x = -100, yMax = 50 and scale 2, the local point (-80,
    // 30) becomes (40, 40).
    return l.linkAt((local.x - r.x) * s, (r.yMax() - local.y) * s);
}

bool RichTextLabel::hasCharacters(std::string_view t) { return fontHasAllGlyphs(shaper(), font_, t); }

void RichTextLabel::refreshTexture() {
    refreshLayout();
    // A label without items has no texture, so it passes this test each time and returns just
    // below.
    if (texture_ && textureFor_ == layoutVersion_) return;
    textureFor_ = layoutVersion_;
    if (layout_.items.empty()) {
        texture_.reset();
        return;
    }
    // Renders with the parameters the layout was made with, which may hold an automatic size that
    // params() does not know.
    RenderedText r = renderRichText(layout_, laidParams_, shaper());
    ++rebuilds_;
    originX_ = r.originX;
    originY_ = r.originY;
    textureScale_ = laidParams_.scale;
    std::vector<std::uint8_t> px(r.image.data(), r.image.data() + r.image.byteSize());
    // At an unchanged size the same texture object is refilled; another size needs a new one.
    if (texture_ && texture_->width() == r.image.width() && texture_->height() == r.image.height())
        texture_->setPixels(std::move(px));
    else
        texture_ = Texture::fromPixels(r.image.width(), r.image.height(), px, gameObject().name() + ".text");
}

std::shared_ptr<Texture> RichTextLabel::mainTexture() const {
    auto* self = const_cast<RichTextLabel*>(this);
    self->refreshTexture();
    return texture_;
}

void RichTextLabel::buildMesh(UiMesh& out) const {
    out.clear();
    auto* self = const_cast<RichTextLabel*>(this);
    self->refreshTexture();
    if (!texture_) return;
    Rect r = self->rectTransform().rect();
    float s = textureScale_;
    // The texture's top-left pixel sits originX/originY pixels before the rect's top-left corner.
    Vec2 min{r.x - originX_ / s, r.yMax() - (texture_->height() - originY_) / s};
    // The texture may reach past the rect on each side. With r.x = -100, scale 2, originX_ 4 and a
    // texture 408 pixels wide, the quad runs from -102 to 102.
    Vec2 max{r.x + (texture_->width() - originX_) / s, r.yMax() + originY_ / s};
    // The colour is already in the pixels, so the quad is white and carries only the label's
    // alpha.
    out.addQuad(min, max, {0, 0}, {1, 1}, Color::white().withAlpha(drawColor().a));
}

}  // namespace platform::ui
