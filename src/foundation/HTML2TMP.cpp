/*
 * Converts markup in successive passes, each building a new string from the one before. The
 * element passes share one scanner, rewriteElements, which finds a tag pair and hands it to an
 * evaluator that returns the replacement text; the evaluators pull quoted values out with
 * attribute(). Text between matches is copied in slices, so whatever fails to match comes through
 * unchanged. Character decoding is a separate entry point that cuts the source at each reference
 * marker and finishes with a table replacement.
 */
#include "foundation/HTML2TMP.h"

#include <cstdint>
#include <cstring>
#include <span>

#include "foundation/Logger.h"
#include "foundation/Texte.h"
#include "platform/Utf8.h"

// The two tables are paired by index: an entry here is replaced by the entry at the same place in
// the second one. Add or move entries in both together, and keep the size declared in the header
// in step.
const std::string HTML2TMP::HTML_ENTITIES[10] = {"\t",      "&nbsp;",   "&amp;",    "&quot;",   "&apos;",
                                                 "&euro;",  "&eacute;", "&egrave;", "&ugrave;", "&agrave;"};
const std::string HTML2TMP::HTML_ENTITIES_REPLACEMENT[10] = {"", " ", "&", "\"", "'", "€", "é", "è", "ù", "à"};

namespace {

// Folds ASCII letters only, so the bytes of multi-byte UTF-8 characters are left alone.
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Only the text side is folded, so `word` must be given in lower case. A word that would run past
// the end of the text is no match.
bool equalsNoCase(std::string_view text, std::size_t pos, std::string_view word) {
    if (pos + word.size() > text.size()) return false;
    for (std::size_t k = 0; k < word.size(); ++k)
        if (lowerAscii(text[pos + k]) != word[k]) return false;
    return true;
}

// The range from tab to carriage return also takes in line feed, vertical tab and form feed.
bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// First position >= from of `word` (lower case, compared without case), or npos.
std::size_t findNoCase(std::string_view text, std::string_view word, std::size_t from) {
    // `word` must not be empty, since its first character is read here to reject most positions
    // cheaply.
    const char first = word[0];
    for (std::size_t k = from; k + word.size() <= text.size(); ++k)
        if (lowerAscii(text[k]) == first && equalsNoCase(text, k, word)) return k;
    return std::string_view::npos;
}

std::size_t findChar(std::string_view text, char c, std::size_t from) {
    if (from >= text.size()) return std::string_view::npos;
    const void* hit = std::memchr(text.data() + from, c, text.size() - from);
    return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text.data()) : std::string_view::npos;
}

// A later search never starts before an earlier one, so each forward search
// is remembered and reused: every pass stays linear whatever the input.
class ForwardSearch {
public:
    template <class F>
    std::size_t next(std::size_t from, F search) {
        // A hit at 50 found from 10 answers every start from 10 to 50 without a new search, and a
        // miss answers every later start. Each instance must therefore always be given the same
        // kind of search over the same text.
        if (!known_ || from < start_ || (hit_ != std::string_view::npos && hit_ < from)) {
            hit_ = search(from);
            start_ = from;
            known_ = true;
        }
        return hit_;
    }

private:
    bool known_ = false;
    std::size_t start_ = 0;
    std::size_t hit_ = std::string_view::npos;
};

// The value of attribute `name` in the first place where the text reads
// name, blanks, "=", blanks, a quote, characters other than quotes, a quote.
std::optional<std::string_view> attribute(std::string_view m, std::string_view name) {
    // A place where the name is not followed by "=" and a quoted value is skipped and the search
    // goes on one character later. In "<font font='x'>" the tag name matches first but has no "=",
    // so the second "font" supplies x.
    for (std::size_t k = findNoCase(m, name, 0); k != std::string_view::npos; k = findNoCase(m, name, k + 1)) {
        std::size_t p = k + name.size();
        while (p < m.size() && isBlank(m[p])) ++p;
        if (p >= m.size() || m[p] != '=') continue;
        ++p;
        while (p < m.size() && isBlank(m[p])) ++p;
        if (p >= m.size() || (m[p] != '\'' && m[p] != '"')) continue;
        const std::size_t start = ++p;
        while (p < m.size() && m[p] != '\'' && m[p] != '"') ++p;
        if (p >= m.size()) continue;
        return m.substr(start, p - start);
    }
    return std::nullopt;
}

// Both views point into the text being scanned, so an evaluator must copy what it keeps.
struct Element {
    std::string_view whole;    // opening tag, content and closing tag
    std::string_view content;  // group 2
};

// One pass of "<tag([^>]+)>(.+?)</tag>" without case, "." never a line break:
// every match is replaced by what `evaluate` makes of it.
template <class Evaluate>
std::string rewriteElements(std::string_view text, std::string_view tag, Evaluate evaluate) {
    const std::string open = "<" + std::string(tag);
    const std::string close = "</" + std::string(tag) + ">";
    ForwardSearch gtSearch, closeSearch, newlineSearch;
    std::string out;
    out.reserve(text.size());
    std::size_t copied = 0;
    std::size_t i = findChar(text, '<', 0);
    while (i != std::string_view::npos) {
        // By default the scan resumes just after this "<", so a failed candidate does not hide a
        // tag that starts inside it.
        std::size_t resume = i + 1;
        if (equalsNoCase(text, i, open)) {
            const std::size_t attrs = i + open.size();
            const std::size_t gt = gtSearch.next(attrs, [&](std::size_t f) { return findChar(text, '>', f); });
            const std::size_t c = gt + 1;
            // At least one character must stand between the tag name and ">", so "<a>" is left as
            // it is. A line feed as first content character also rules the element out.
            if (gt != std::string_view::npos && gt > attrs && c < text.size() && text[c] != '\n') {
                // The search starts at c + 1 because the content needs at least one character. The
                // nearest closing tag from there ends the element.
                const std::size_t end = closeSearch.next(c + 1, [&](std::size_t f) { return findNoCase(text, close, f); });
                const std::size_t nl = newlineSearch.next(c, [&](std::size_t f) { return findChar(text, '\n', f); });
                // A line feed before the closing tag rejects the match; one after it does not
                // matter.
                if (end != std::string_view::npos && (nl == std::string_view::npos || end < nl)) {
                    const std::size_t after = end + close.size();
                    out.append(text.substr(copied, i - copied));
                    out += evaluate(Element{text.substr(i, after - i), text.substr(c, end - c)});
                    copied = after;
                    // Scanning goes on behind the closing tag, so neither the content nor the
                    // replacement is looked at again in this pass.
                    resume = after;
                }
            }
        }
        i = findChar(text, '<', resume);
    }
    out.append(text.substr(copied));
    return out;
}

// "< *br */*>" without case: every form becomes "<br>".
std::string rewriteLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t copied = 0;
    for (std::size_t i = findChar(text, '<', 0); i != std::string_view::npos;) {
        std::size_t p = i + 1;
        while (p < text.size() && text[p] == ' ') ++p;
        std::size_t resume = i + 1;
        if (equalsNoCase(text, p, "br")) {
            p += 2;
            while (p < text.size() && text[p] == ' ') ++p;
            while (p < text.size() && text[p] == '/') ++p;
            // Blanks may come before the slashes but not after them: "< BR //>" becomes "<br>",
            // while "<br / >" stays as written.
            if (p < text.size() && text[p] == '>') {
                out.append(text.substr(copied, i - copied));
                out += "<br>";
                copied = resume = p + 1;
            }
        }
        i = findChar(text, '<', resume);
    }
    out.append(text.substr(copied));
    return out;
}

std::string linkEvaluator(const Element& e, std::string_view colour) {
    std::string linkText(e.content);
    // Without an href the link's own content serves as its id. An id holding a dot is put in
    // quotes: href 'a.b' gives <link="a.b">, href 'shop' gives <link=shop>.
    std::string id(attribute(e.whole, "href").value_or(e.content));
    if (id.find('.') != std::string::npos) id = "\"" + id + "\"";
    if (!colour.empty()) linkText = "<color=" + std::string(colour) + "><u>" + linkText + "</u></color>";
    return "<link=" + id + ">" + linkText + "</link>";
}

// Tags are opened as font, colour, size and closed in reverse so that they nest. "<font
// color='red' size='20'>Hi</font>" becomes "<color=red><size=20>Hi</size></color>". A material is
// written only along with a font, being an attribute of that tag.
std::string fontEvaluator(const Element& e) {
    const auto color = attribute(e.whole, "color");
    const auto size = attribute(e.whole, "size");
    const auto font = attribute(e.whole, "font");
    const auto material = attribute(e.whole, "material");
    std::string out;
    if (font) {
        out += "<font=\"" + std::string(*font) + "\"";
        if (material) out += " material=\"" + std::string(*material) + "\"";
        out += ">";
    }
    if (color) out += "<color=" + std::string(*color) + ">";
    if (size) out += "<size=" + std::string(*size) + ">";
    out += e.content;
    if (size) out += "</size>";
    if (color) out += "</color>";
    if (font) out += "</font>";
    return out;
}

// The leading value becomes a line height; without one the element is dropped and its content
// kept.
std::string textFormatEvaluator(const Element& e) {
    const auto leading = attribute(e.whole, "leading");
    if (!leading) return std::string(e.content);
    return "<line-height=" + std::string(*leading) + ">" + std::string(e.content) + "</line-height>";
}

std::string contentOnly(const Element& e) { return std::string(e.content); }

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// A hexadecimal number of 32 bits at most, with an optional "0x".
std::optional<std::uint32_t> readHex(std::string_view s) {
    if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s.remove_prefix(2);
    if (s.empty()) return std::nullopt;
    std::uint64_t v = 0;
    for (char c : s) {
        if (!isHexDigit(c)) return std::nullopt;
        // isHexDigit has already passed c, so anything above '9' is a letter: 'B' gives 11.
        const int d = c <= '9' ? c - '0' : lowerAscii(c) - 'a' + 10;
        v = v * 16 + static_cast<std::uint64_t>(d);
        // Testing after each digit keeps v below 2^36, so a long run of digits cannot overflow the
        // 64-bit accumulator.
        if (v > 0xFFFFFFFFull) return std::nullopt;
    }
    return static_cast<std::uint32_t>(v);
}

std::string excerpt(std::string_view s) {
    constexpr std::size_t kMax = 16;
    return std::string(s.substr(0, kMax)) + (s.size() > kMax ? "..." : "");
}

}  // namespace

std::string HTML2TMP::FromHtmlToTMPMarkup(std::string_view text, std::string_view colorizeLinks) {
    // Links go first and carry their content along unchanged, so a font element inside a link is
    // still there for the font pass to rewrite.
    std::string s = rewriteElements(text, "a", [&](const Element& e) { return linkEvaluator(e, colorizeLinks); });
    s = rewriteLineBreaks(s);
    s = rewriteElements(s, "font", fontEvaluator);
    s = rewriteElements(s, "textformat", textFormatEvaluator);
    s = rewriteElements(s, "span", contentOnly);
    s = rewriteElements(s, "div", contentOnly);
    return s;
}

std::string HTML2TMP::DecodeHtmlChars(std::string_view source) {
    static constexpr std::string_view marker = "&#x";
    std::string out;
    out.reserve(source.size());
    std::size_t pos = source.find(marker);
    // With no marker pos is npos, so this copies the whole source and the loop is skipped.
    out.append(source.substr(0, pos));
    while (pos != std::string_view::npos) {
        const std::size_t start = pos + marker.size();
        pos = source.find(marker, start);
        // A piece runs from behind one marker to the next one or the end. For "A&#x42;C" the head
        // "A" is already out, the piece is "42;C", 42 gives "B" and the rest "C" follows, making
        // "ABC".
        const std::string_view piece = source.substr(start, pos == std::string_view::npos ? pos : pos - start);
        const std::size_t semi = piece.find(';');
        if (semi == std::string_view::npos) {
            Logger::LogError("DecodeHtmlChars error", "no \";\" after the reference " + excerpt(piece));
            out.append(piece);
            continue;
        }
        const auto code = readHex(piece.substr(0, semi));
        if (!code) {
            Logger::LogError("DecodeHtmlChars error", "not a hexadecimal number: " + excerpt(piece.substr(0, semi)));
            out.append(piece);
            continue;
        }
        if (!platform::utf8::isScalar(*code)) {
            Logger::LogError("DecodeHtmlChars error", "not a character: " + excerpt(piece.substr(0, semi)));
            out.append(piece);
            continue;
        }
        platform::utf8::append(out, *code);
        out.append(piece.substr(semi + 1));
    }
    // Entities are replaced after the references are decoded, so "&#x26;quot;" first becomes
    // "&quot;" and then a plain quote.
    return Texte::Replace(std::move(out), std::span<const std::string>(HTML_ENTITIES),
                          std::span<const std::string>(HTML_ENTITIES_REPLACEMENT));
}
