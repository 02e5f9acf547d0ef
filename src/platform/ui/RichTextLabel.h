#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/RichTextLayout.h"
#include "platform/ui/TextGraphic.h"
#include "platform/ui/Texture.h"

namespace platform::ui {

// A rich-text label: the tagged text laid out in its rect, drawn as one texture
// that is rebuilt only when the text, the style or the rect changes. Links,
// rendered height, pages and glyph presence are read from the same layout.
class RichTextLabel : public TextGraphic {
public:
    void setText(std::string t) override;

    float fontSize() const { return fontSize_; }
    void setFontSize(float s) { fontSize_ = s; }
    const std::string& font() const { return font_; }
    void setFont(std::string f) { font_ = std::move(f); }
    // The label's material ("BubCyrilic_OutlineShadow"); empty: plain glyphs.
    const std::string& material() const { return material_; }
    void setMaterial(std::string m) { material_ = std::move(m); }
    TextAlign alignment() const { return align_; }
    void setAlignment(TextAlign a) { align_ = a; }
    TextVerticalAlign verticalAlignment() const { return valign_; }
    void setVerticalAlignment(TextVerticalAlign a) { valign_ = a; }
    bool wordWrap() const { return wrap_; }
    void setWordWrap(bool w) { wrap_ = w; }
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float s) { lineSpacing_ = s; }
    // Paged overflow: only the page shown is drawn and takes the pointer.
    // Off: the text is shown as written, tags and all (the plain text element).
    bool richText() const { return richText_; }
    void setRichText(bool on);
    bool paged() const { return paged_; }
    void setPaged(bool p) { paged_ = p; }
    int pageToDisplay() const { return page_; }
    void setPageToDisplay(int p) { page_ = p; }
    // Automatic sizing: the text takes the largest size between the minimum and
    // the maximum at which it fits the rect. It shrinks before it wraps (when
    // word wrap is off, wrapping at blanks is the second resort) and never cuts
    // a word, except a word wider than the rect at the minimum size, which is
    // then cut between letters so that it stays inside the rect's width. Off
    // in paged mode; fontSize() is then what was set, shownFontSize() the size used.
    // A label whose rect a fitter takes from its own text keeps auto-size off.
    // Ellipsis overflow: text that still overflows its rect (after automatic
    // sizing) is cut where it stops fitting and ends with an ellipsis; a label
    // that does not wrap then stays on its one line. A single line is never
    // cut for its height. Off in paged mode.
    bool ellipsis() const { return ellipsis_; }
    void setEllipsis(bool on);
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on) { autoSize_ = on; }
    float fontSizeMin() const { return fontSizeMin_; }
    float fontSizeMax() const { return fontSizeMax_; }
    void setFontSizeRange(float min, float max);
    float shownFontSize();

    // The laid-out text (links, lines, pages), brought up to date first.
    const RichTextLayout& layout();
    int pageCount() { return layout().pageCount; }
    // The height all its lines take, in canvas units.
    float preferredHeight();
    float preferredWidth();
    std::size_t linkCount() { return layout().links.size(); }
    const RichTextLink* link(std::size_t i);
    // The link under a screen point, or -1.
    int linkAtScreenPoint(Vec2 screen);
    // Whether the label's font has a glyph for every character of text.
    bool hasCharacters(std::string_view text);

    // The label's picture, rebuilt when something it shows changed.
    std::shared_ptr<Texture> mainTexture() const override;
    void buildMesh(UiMesh& out) const override;
    Vec2 preferredSize() const override;
    // How many times its texture was rebuilt (tests and benchmarks).
    int rebuilds() const { return rebuilds_; }

    // The shaper every label measures and draws with (the player installs the
    // font engine's; the default has fixed metrics and needs no font files).
    static void setShaper(std::shared_ptr<TextShaper> shaper);
    static TextShaper& shaper();
    // The inline sprites of <sprite=N> (null: none).
    using SpriteSheet = std::function<const PixelImage*(int)>;
    static void setSpriteSheet(SpriteSheet sheet);
    // A named sheet, for the labels that ask for it by name in place of the
    // default one (texts that number their sprites their own way).
    static void setSpriteSheet(const std::string& asset, SpriteSheet sheet);
    const std::string& spriteAsset() const { return spriteAsset_; }
    void setSpriteAsset(std::string asset);

private:
    RichTextLayoutParams params() const;
    void refreshLayout();
    // The layout of the largest size that fits, and the params it was made with.
    void autoSizedLayout(RichTextLayoutParams& p, TextShaper& s);
    // The longest start of the text that fits the rect with an ellipsis after it.
    void ellipsizedLayout(const RichTextLayoutParams& p, TextShaper& s);
    void refreshTexture();
    // Canvas units to label pixels.
    float pixelScale() const;

    float fontSize_ = 36;
    std::string font_ = "BubCyrilic SDF";
    std::string material_;
    std::string spriteAsset_;  // "": the default sheet
    TextAlign align_ = TextAlign::Left;
    TextVerticalAlign valign_ = TextVerticalAlign::Top;
    bool wrap_ = true;
    float lineSpacing_ = 0;
    bool paged_ = false;
    int page_ = 1;
    bool richText_ = true;
    bool autoSize_ = false;
    bool ellipsis_ = false;
    float fontSizeMin_ = 18, fontSizeMax_ = 72;

    // Caches: the parsed text, the layout for the params it was made with, the
    // texture for the layout it shows.
    bool parsed_ = false;
    RichTextDocument doc_;
    bool laidOut_ = false;
    // What was asked (compared to know when to lay out again) and what the
    // layout was made with (the automatic size and wrap).
    RichTextLayoutParams askedParams_;
    bool askedAuto_ = false;
    bool askedEllipsis_ = false;
    float askedMin_ = 0, askedMax_ = 0;
    RichTextLayoutParams laidParams_;
    const TextShaper* laidShaper_ = nullptr;
    RichTextLayout layout_;
    std::uint64_t layoutVersion_ = 0;
    std::uint64_t textureFor_ = 0;
    std::shared_ptr<Texture> texture_;
    float originX_ = 0, originY_ = 0;
    float textureScale_ = 1;
    int rebuilds_ = 0;
};

}  // namespace platform::ui
