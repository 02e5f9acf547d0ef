/*
 * Turns label markup into a flat list of text, line-break and sprite runs, each with a full copy
 * of the style in force where it stands. The parser collects plain characters until a tag or line
 * end, then flushes them as one run before the open-tag state changes, so text keeps the style it
 * was written under. Nested tags live in counters and stacks whose tops make up the current style.
 * A '<' that does not start a recognised tag is kept as ordinary text. The visible text and the
 * text of each link are built up along the way by the same flush.
 */
#include "platform/RichTextParser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

namespace platform {
namespace {

// Largest distance from '<' to its '>'; a longer stretch is kept as text, '<' included.
constexpr std::size_t kMaxTagLength = 256;

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast matters: std::tolower is undefined for negative values, which UTF-8 bytes become
    // where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Returns a view into the same characters, so the result lives no longer than the string behind s.
// Text of blanks alone becomes empty.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Removes one matching pair of quotes. An opening quote without its partner is dropped on its own,
// so "'abc" gives "abc"; a lone closing quote stays.
std::string_view unquote(std::string_view s) {
    s = trim(s);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) return s.substr(1, s.size() - 2);
    if (!s.empty() && (s.front() == '"' || s.front() == '\'')) s.remove_prefix(1);
    return s;
}

// Returns -1 for anything that is not a hex digit; parseTagColor checks for this before it does
// arithmetic with the result.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<float> parseNumber(std::string_view s) {
    s = trim(s);
    if (s.empty()) return std::nullopt;
    // Tags are written by the game and the server: always a point, never a comma.
    std::string buf(s);
    char* end = nullptr;
    float v = std::strtof(buf.c_str(), &end);
    // The whole text must be a number: "12" passes, while "12x" stops at 'x' and is refused.
    if (end == buf.c_str() || *end != '\0') return std::nullopt;
    return v;
}

// Reads "20", "20px", "+2", "150%" or "1.5em" without resolving it, since the label's own size is
// not known here. "+2px" loses its suffix and becomes value 2, relative; "1.5em" becomes 150
// percent. Text with no readable number gives nullopt, which the callers turn into a repeat of the
// enclosing value.
std::optional<TagLength> parseLength(std::string_view s) {
    s = trim(unquote(s));
    TagLength len;
    if (!s.empty() && s.back() == '%') {
        len.percent = true;
        s.remove_suffix(1);
    } else if (s.size() >= 2 && (s.substr(s.size() - 2) == "px")) {
        s.remove_suffix(2);
    } else if (s.size() >= 2 && (s.substr(s.size() - 2) == "em")) {
        // An em is the label's own size.
        auto v = parseNumber(s.substr(0, s.size() - 2));
        if (!v) return std::nullopt;
        return TagLength{*v * 100, true, false};
    }
    // Checked after the suffix is gone. The sign stays in the text, so "-2" is stored as value -2
    // with relative set, and resolve() simply adds it. A signed percentage is not marked relative.
    if (!len.percent && !s.empty() && (s.front() == '+' || s.front() == '-')) len.relative = true;
    auto v = parseNumber(s);
    if (!v) return std::nullopt;
    len.value = *v;
    return len;
}

// name, the value after '=', and the attributes after the first blank.
struct Tag {
    bool closing = false;
    std::string name;
    std::string value;
    std::vector<std::pair<std::string, std::string>> attributes;
};

// Cuts the text between '<' and '>' into its parts; nullopt means it is no tag and the caller
// keeps it as text. For font="A B" material=M the name is "font", the value "A B" and the one
// attribute is material with "M". The Tag owns copies of its strings.
std::optional<Tag> splitTag(std::string_view body) {
    Tag t;
    // "a < b" is a comparison, not a tag: a tag name follows '<' directly.
    if (body.empty() || std::isspace(static_cast<unsigned char>(body.front()))) return std::nullopt;
    body = trim(body);
    if (!body.empty() && body.front() == '/') {
        t.closing = true;
        body = trim(body.substr(1));
    }
    // A self-closing form such as "br/" or "br /" reads the same as "br".
    if (!body.empty() && body.back() == '/') body = trim(body.substr(0, body.size() - 1));
    if (body.empty()) return std::nullopt;
    // A bare colour has no name before its value, so it gets the name "#". The value keeps its
    // '#', which parseTagColor needs to tell hex digits from a colour name.
    if (body.front() == '#') {
        t.name = "#";
        t.value = std::string(body);
        return t;
    }
    std::size_t i = 0;
    while (i < body.size() && (std::isalnum(static_cast<unsigned char>(body[i])) || body[i] == '-' || body[i] == '_'))
        ++i;
    if (i == 0) return std::nullopt;
    // Lower case here is what lets isKnown, endsLine and apply compare names exactly, so "<B>"
    // works like "<b>".
    t.name = lower(body.substr(0, i));
    std::string_view rest = body.substr(i);
    // The main value: "=x", "=\"x y\"", up to the next blank outside quotes.
    auto readValue = [](std::string_view& r) {
        r = trim(r);
        std::string v;
        if (!r.empty() && (r.front() == '"' || r.front() == '\'')) {
            char q = r.front();
            std::size_t end = r.find(q, 1);
            // With no closing quote the value runs to the end of the tag.
            if (end == std::string_view::npos) end = r.size();
            v = std::string(r.substr(1, end - 1));
            r = end < r.size() ? r.substr(end + 1) : std::string_view{};
        } else {
            std::size_t end = 0;
            while (end < r.size() && !std::isspace(static_cast<unsigned char>(r[end]))) ++end;
            v = std::string(r.substr(0, end));
            r = r.substr(end);
        }
        return v;
    };
    rest = trim(rest);
    if (!rest.empty() && rest.front() == '=') {
        rest.remove_prefix(1);
        t.value = readValue(rest);
    }
    for (;;) {
        rest = trim(rest);
        if (rest.empty()) break;
        // An attribute without '=' is kept with an empty value. A stray '=' with no key before it
        // ends the scan, and the attributes read so far are kept.
        std::size_t k = 0;
        while (k < rest.size() && rest[k] != '=' && !std::isspace(static_cast<unsigned char>(rest[k]))) ++k;
        std::string key = lower(rest.substr(0, k));
        rest = trim(rest.substr(k));
        std::string val;
        if (!rest.empty() && rest.front() == '=') {
            rest.remove_prefix(1);
            val = readValue(rest);
        }
        if (key.empty()) break;
        t.attributes.emplace_back(std::move(key), std::move(val));
    }
    return t;
}

// Names listed here go to apply(), so a new tag needs both an entry here and a branch there. "#"
// is the name splitTag gives to bare colours.
bool isKnown(const std::string& name) {
    static const char* const known[] = {"b", "i", "u", "color", "#", "size", "font", "material", "line-height", "br",
                                        "link", "sprite", "align"};
    return std::any_of(std::begin(known), std::end(known), [&](const char* k) { return name == k; });
}

// Any other tag (HTML the converter leaves, "<h1>", "<td>", "<img src=...>")
// is not drawn; text such as "a < b" or "<3" is no tag and stays.
bool isForeignTag(const Tag& t) {
    // A name starting with a letter marks a tag to leave out. "<3>" also gets through splitTag,
    // with the name "3", but starts with a digit and so stays visible.
    if (t.name.empty() || t.name == "#") return false;
    const unsigned char c = static_cast<unsigned char>(t.name.front());
    return (c >= 'a' && c <= 'z');
}

// HTML blocks that end a line where they close (or, for rules, where they stand).
bool endsLine(const Tag& t) {
    static const char* const blocks[] = {"p", "h1", "h2", "h3", "h4", "h5", "h6", "tr", "li", "div",
                                         "table", "ul", "ol", "blockquote", "center", "dt", "dd"};
    if (t.name == "hr") return true;
    if (!t.closing) return false;
    return std::any_of(std::begin(blocks), std::end(blocks), [&](const char* b) { return t.name == b; });
}

class Parser {
public:
    // Scans once from left to right. Each step either consumes a whole tag, handles a line end or
    // adds one byte to pending_. UTF-8 passes through byte by byte, since the characters tested
    // for are all ASCII.
    RichTextDocument run(std::string_view s) {
        std::size_t i = 0;
        while (i < s.size()) {
            char c = s[i];
            if (c == '<') {
                std::size_t end = s.find('>', i + 1);
                std::size_t nextOpen = s.find('<', i + 1);
                // A second '<' before the '>' means the first one opens nothing: in "1 < 2 <b>"
                // the first '<' falls through as text and "<b>" is still found on its own.
                if (end != std::string_view::npos && end - i <= kMaxTagLength && (nextOpen == std::string_view::npos || nextOpen > end)) {
                    std::string_view body = s.substr(i + 1, end - i - 1);
                    if (auto tag = splitTag(body); tag && isKnown(tag->name)) {
                        apply(*tag);
                        i = end + 1;
                        continue;
                    } else if (tag && isForeignTag(*tag)) {
                        foreign(*tag);
                        i = end + 1;
                        continue;
                    }
                }
            }
            if (c == '\n') {
                lineBreak();
                ++i;
                continue;
            }
            // Dropped everywhere, so "\r\n" gives one line break.
            if (c == '\r') {
                ++i;
                continue;
            }
            pending_ += c;
            ++i;
        }
        // Text after the last tag is still pending here. Tags left open need no closing, because
        // each run already carries its style.
        flush();
        return std::move(doc_);
    }

private:
    // Leaves pending_ unflushed unless a line ends, so text on both sides of an ignored tag joins
    // into one run. A row with the cells A and B becomes the run "A B" and one line break: the
    // second opening cell adds the blank and the row's end adds the break.
    void foreign(const Tag& t) {
        if (endsLine(t)) {
            // Blocks ending together ("</td></tr></table>") end one line.
            if (pending_.empty() && (doc_.runs.empty() || doc_.runs.back().kind == RichTextRun::Kind::LineBreak)) return;
            lineBreak();
        } else if (!t.closing && (t.name == "td" || t.name == "th")) {
            // Cells of a row stay apart.
            if (!pending_.empty() && pending_.back() != ' ') pending_ += ' ';
        }
    }

    // Must run before any change to the style state, or the pending text would take the new style.
    // Does nothing when no text waits, so calling it twice in a row adds no empty run.
    void flush() {
        if (pending_.empty()) return;
        RichTextRun r;
        r.text = std::move(pending_);
        r.style = style();
        doc_.plainText += r.text;
        // style.link is an index into doc_.links, so a link whose text is split by other tags
        // gathers all the pieces in one entry.
        if (r.style.link >= 0) doc_.links[static_cast<std::size_t>(r.style.link)].text += r.text;
        pending_.clear();
        doc_.runs.push_back(std::move(r));
    }
    void lineBreak() {
        flush();
        RichTextRun r;
        r.kind = RichTextRun::Kind::LineBreak;
        r.style = style();
        doc_.plainText += '\n';
        doc_.runs.push_back(std::move(r));
    }

    // Built afresh for each run from the tops of the stacks. An empty stack leaves the field at
    // its default, which stands for the label's own setting.
    RichTextStyle style() const {
        RichTextStyle st;
        st.bold = bold_ > 0;
        st.italic = italic_ > 0;
        st.underline = underline_ > 0;
        if (!colors_.empty()) st.color = colors_.back();
        if (!sizes_.empty()) st.size = sizes_.back();
        if (!fonts_.empty()) st.font = fonts_.back();
        if (!materials_.empty()) st.material = materials_.back();
        if (!lineHeights_.empty()) st.lineHeight = lineHeights_.back();
        if (!aligns_.empty()) st.align = aligns_.back();
        if (!links_.empty()) st.link = links_.back();
        return st;
    }

    template <class T>
    static void pop(std::vector<T>& v) {
        // A closing tag may come without an opener, and pop_back on an empty vector is undefined.
        if (!v.empty()) v.pop_back();
    }
    static void down(int& counter) {
        if (counter > 0) --counter;
    }

    // Gives the first match. A missing attribute and one with an empty value both come back empty,
    // and the callers treat them alike.
    std::string attribute(const Tag& t, const char* key) const {
        for (auto& [k, v] : t.attributes)
            if (k == key) return v;
        return {};
    }

    void apply(const Tag& t) {
        // What was collected so far belongs to the state before this tag: in "x<b>y</b>", x is
        // stored plain, and y is stored while bold_ is still 1, before the closing tag lowers it.
        flush();
        const std::string& n = t.name;
        // Closing forms of br and sprite match no branch below, so they are swallowed without
        // effect.
        if (t.closing) {
            if (n == "b") down(bold_);
            else if (n == "i") down(italic_);
            else if (n == "u") down(underline_);
            else if (n == "color" || n == "#") pop(colors_);
            else if (n == "size") pop(sizes_);
            else if (n == "font") {
                if (!fonts_.empty()) {
                    fonts_.pop_back();
                    // A material opened by the font tag closes with it.
                    if (fontMaterial_.size() > fonts_.size()) {
                        if (fontMaterial_.back()) pop(materials_);
                        fontMaterial_.pop_back();
                    }
                }
            } else if (n == "material") pop(materials_);
            else if (n == "line-height") pop(lineHeights_);
            else if (n == "link") pop(links_);
            else if (n == "align") pop(aligns_);
            return;
        }
        if (n == "b") ++bold_;
        else if (n == "i") ++italic_;
        else if (n == "u") ++underline_;
        else if (n == "br") lineBreak();
        else if (n == "#" || n == "color") {
            // An unreadable colour still opens a level, so its closing tag pairs with it.
            auto c = parseTagColor(n == "#" ? t.value : std::string(unquote(t.value)));
            colors_.push_back(c ? *c : (colors_.empty() ? std::optional<Rgba8>{} : colors_.back()));
        } else if (n == "size") {
            auto len = parseLength(t.value);
            // A length that can't be read repeats the enclosing one, for the same pairing reason
            // as colours. After size=10 and then size=big the stack holds 10 twice, and two
            // closing tags lead back to the label's size.
            sizes_.push_back(len ? std::optional<TagLength>(len) : (sizes_.empty() ? std::nullopt : sizes_.back()));
        } else if (n == "line-height") {
            auto len = parseLength(t.value);
            lineHeights_.push_back(len ? std::optional<TagLength>(len)
                                       : (lineHeights_.empty() ? std::nullopt : lineHeights_.back()));
        } else if (n == "font") {
            std::string name(unquote(t.value));
            if (name.empty()) name = attribute(t, "font");
            // A font tag without a name, perhaps one that only sets a material, repeats the
            // enclosing font so that its closing tag has a level to remove.
            fonts_.push_back(name.empty() ? (fonts_.empty() ? std::string() : fonts_.back()) : name);
            std::string material = attribute(t, "material");
            // Keeps one flag per open font. The new font is already on fonts_, so the flags are
            // first sized to the count before it and then the new flag is added.
            fontMaterial_.resize(fonts_.size() - 1);
            fontMaterial_.push_back(!material.empty());
            if (!material.empty()) materials_.push_back(material);
        } else if (n == "material") {
            materials_.push_back(std::string(unquote(t.value)));
        } else if (n == "link") {
            std::string id(unquote(t.value));
            if (id.empty()) id = attribute(t, "id");
            // Each link tag gets its own entry, even when the id repeats. The text starts empty
            // and flush() fills it in.
            doc_.links.push_back({id, {}});
            links_.push_back(static_cast<int>(doc_.links.size() - 1));
        } else if (n == "sprite") {
            std::string v = t.value.empty() ? attribute(t, "index") : std::string(unquote(t.value));
            int index = -1;
            // from_chars takes neither leading blanks nor a plus sign, and the check on p refuses
            // leftovers, so "3" is sprite 3 while "3a" is dropped.
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), index);
            if (ec != std::errc() || p != v.data() + v.size() || index < 0) return;  // not a sprite: dropped
            RichTextRun r;
            r.kind = RichTextRun::Kind::Sprite;
            r.sprite = index;
            r.style = style();
            doc_.runs.push_back(std::move(r));
        } else if (n == "align") {
            std::string v = lower(unquote(t.value));
            std::optional<TextAlign> a;
            if (v == "left") a = TextAlign::Left;
            else if (v == "center") a = TextAlign::Center;
            else if (v == "right") a = TextAlign::Right;
            else if (v == "justified" || v == "flush") a = TextAlign::Justified;
            // An unknown alignment word also opens a level, repeating the enclosing alignment.
            aligns_.push_back(a ? a : (aligns_.empty() ? std::nullopt : aligns_.back()));
        }
    }

    RichTextDocument doc_;
    std::string pending_;
    // Counters rather than flags, so in nested bold the inner closing tag does not end the outer
    // one.
    int bold_ = 0, italic_ = 0, underline_ = 0;
    // An empty optional on this stack is a level that was opened but falls back to the label's own
    // colour. It arises when an unreadable colour has no colour around it.
    std::vector<std::optional<Rgba8>> colors_;
    std::vector<std::optional<TagLength>> sizes_;
    std::vector<std::string> fonts_;
    // Runs parallel to fonts_: true where that font tag also pushed onto materials_.
    std::vector<bool> fontMaterial_;
    std::vector<std::string> materials_;
    std::vector<std::optional<TagLength>> lineHeights_;
    std::vector<std::optional<TextAlign>> aligns_;
    std::vector<int> links_;
};

}  // namespace

// Without '#' the text is looked up as a name, ignoring case and outer blanks. With it, 3 or 6
// digits give full opacity, and 4 or 8 carry the alpha last.
std::optional<Rgba8> parseTagColor(std::string_view text) {
    text = trim(text);
    if (!text.empty() && text.front() == '#') {
        std::string_view h = text.substr(1);
        if (h.size() != 3 && h.size() != 4 && h.size() != 6 && h.size() != 8) return std::nullopt;
        for (char c : h)
            if (hexDigit(c) < 0) return std::nullopt;
        auto two = [&](std::size_t k) { return static_cast<std::uint8_t>(hexDigit(h[k]) * 16 + hexDigit(h[k + 1])); };
        // Times 17 doubles the digit: 'f' is 15 * 17 = 255 and '8' is 8 * 17 = 136, the same as
        // "88". So "#f80" reads as 255, 136, 0.
        auto one = [&](std::size_t k) { return static_cast<std::uint8_t>(hexDigit(h[k]) * 17); };
        if (h.size() <= 4) return Rgba8{one(0), one(1), one(2), h.size() == 4 ? one(3) : std::uint8_t(255)};
        return Rgba8{two(0), two(2), two(4), h.size() == 8 ? two(6) : std::uint8_t(255)};
    }
    struct Named {
        const char* name;
        Rgba8 c;
    };
    static const Named names[] = {
        {"black", {0, 0, 0, 255}},       {"white", {255, 255, 255, 255}}, {"red", {255, 0, 0, 255}},
        {"green", {0, 255, 0, 255}},     {"blue", {0, 0, 255, 255}},      {"yellow", {255, 255, 0, 255}},
        {"orange", {255, 128, 0, 255}},  {"purple", {160, 32, 240, 255}}, {"grey", {128, 128, 128, 255}},
        {"gray", {128, 128, 128, 255}},  {"pink", {255, 105, 180, 255}},  {"cyan", {0, 255, 255, 255}},
    };
    std::string l = lower(text);
    for (auto& n : names)
        if (l == n.name) return n.c;
    return std::nullopt;
}

// A new Parser for each call is needed, since run() moves its document out and leaves the stacks
// as the markup left them.
RichTextDocument parseRichText(std::string_view markup) { return Parser().run(markup); }

// Splits at '\n' only. "a\r\n\nb" gives a, two line breaks, then b: an empty line adds no text
// run, and a '\r' is removed only at the end of a line.
RichTextDocument plainTextDocument(std::string_view text) {
    RichTextDocument doc;
    std::size_t start = 0;
    for (;;) {
        std::size_t nl = text.find('\n', start);
        std::string_view line = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) doc.runs.push_back({RichTextRun::Kind::Text, std::string(line), -1, {}});
        doc.plainText += line;
        if (nl == std::string_view::npos) break;
        doc.runs.push_back({RichTextRun::Kind::LineBreak, {}, -1, {}});
        doc.plainText += '\n';
        // At most text.size(), where substr still works and gives the empty last line after a
        // final '\n'.
        start = nl + 1;
    }
    return doc;
}

}  // namespace platform
