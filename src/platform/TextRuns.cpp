/*
 * Decodes a line into characters that each carry a byte range, face, direction and script, then
 * gives every neutral a direction. Neighbours that agree are joined into pieces in reading order,
 * and only then are the pieces reordered for drawing, so the text inside a piece stays in reading
 * order for the shaper. Byte ranges always refer to the caller's text, which is copied only when a
 * piece is built.
 */
#include "platform/TextRuns.h"

#include <algorithm>

#include "platform/Utf8.h"

namespace platform {
namespace {

enum class Dir { L, R, N };

bool isRtl(char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) ||
           (c >= 0x10800 && c <= 0x10FFF) || (c >= 0x1E800 && c <= 0x1EFFF);
}

// Scripts whose letters change shape or order by their neighbours: shaping
// needs to be told which one a piece is in. Others need no name.
const char* scriptOf(char32_t c) {
    struct Range {
        char32_t from, to;
        const char* tag;
    };
    static constexpr Range kScripts[] = {
        {0x0590, 0x05FF, "Hebr"}, {0x0600, 0x06FF, "Arab"}, {0x0700, 0x074F, "Syrc"}, {0x0750, 0x077F, "Arab"},
        {0x0780, 0x07BF, "Thaa"}, {0x08A0, 0x08FF, "Arab"}, {0x0900, 0x097F, "Deva"}, {0x0980, 0x09FF, "Beng"},
        {0x0A00, 0x0A7F, "Guru"}, {0x0A80, 0x0AFF, "Gujr"}, {0x0B00, 0x0B7F, "Orya"}, {0x0B80, 0x0BFF, "Taml"},
        {0x0C00, 0x0C7F, "Telu"}, {0x0C80, 0x0CFF, "Knda"}, {0x0D00, 0x0D7F, "Mlym"}, {0x0D80, 0x0DFF, "Sinh"},
        {0x0E00, 0x0E7F, "Thai"}, {0x0E80, 0x0EFF, "Laoo"}, {0x0F00, 0x0FFF, "Tibt"}, {0x1000, 0x109F, "Mymr"},
        {0x1780, 0x17FF, "Khmr"}, {0xFB1D, 0xFB4F, "Hebr"}, {0xFB50, 0xFDFF, "Arab"}, {0xFE70, 0xFEFF, "Arab"},
    };
    for (const Range& r : kScripts)
        if (c >= r.from && c <= r.to) return r.tag;
    return nullptr;
}

// Follows the character before it and never starts a run of its own.
bool attaches(char32_t c) {
    // The excluded Hebrew code points are punctuation that stands by itself, so they may start a
    // run.
    return (c >= 0x0300 && c <= 0x036F) || c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) ||
           (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F) || c == 0x20E3 ||
           (c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x0591 && c <= 0x05C7 && c != 0x05BE && c != 0x05C0 &&
                                                            c != 0x05C3 && c != 0x05C6);
}

Dir dirOf(char32_t c) {
    if (isRtl(c)) return Dir::R;
    // ASCII digits count as L like the letters, so 12 inside Arabic text becomes a left-to-right
    // piece of its own.
    if (c < 0x80) return ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) ? Dir::L : Dir::N;
    if (c < 0xC0 || c == 0xD7 || c == 0xF7) return Dir::N;
    if ((c >= 0x2000 && c <= 0x2BFF) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFE10 && c <= 0xFE6F) ||
        (c >= 0xFF00 && c <= 0xFF20) || (c >= 0x1F000 && c <= 0x1FAFF))
        return Dir::N;
    return Dir::L;
}

struct Cp {
    char32_t c;
    std::size_t begin, end;
    int face;
    Dir dir;
    const char* script;
};

}  // namespace

std::vector<TextRun> visualRuns(std::string_view text, const std::function<int(char32_t)>& faceFor) {
    std::vector<Cp> cps;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t begin = pos;
        char32_t c = utf8::decode(text, pos);
        // Forces progress by at least one byte, so the loop ends even if decode leaves pos where
        // it was.
        if (pos <= begin) pos = begin + 1;
        if (!cps.empty() && attaches(c)) {
            // Widening the range carries the mark along without asking the chooser for its face. A
            // mark that opens the line has nothing to attach to and becomes an entry of its own.
            cps.back().end = pos;
            continue;
        }
        Dir d = dirOf(c);
        cps.push_back({c, begin, pos, faceFor(c), d, scriptOf(c)});
    }
    if (cps.empty()) return {};
    // A line with neutrals only keeps this left-to-right base.
    Dir base = Dir::L;
    for (const Cp& c : cps)
        if (c.dir != Dir::N) {
            base = c.dir;
            break;
        }
    // Neutrals between letters of one direction take it; the others the line's.
    for (std::size_t i = 0; i < cps.size(); ++i) {
        if (cps[i].dir != Dir::N) continue;
        std::size_t j = i;
        while (j < cps.size() && cps[j].dir == Dir::N) ++j;
        // A line edge counts as the base direction. In a left-to-right line, a comma between a
        // Latin and a Hebrew word has L before and R after, so it takes the base, L.
        Dir before = base, after = base;
        for (std::size_t k = i; k-- > 0;)
            if (cps[k].dir != Dir::N) {
                before = cps[k].dir;
                break;
            }
        if (j < cps.size()) after = cps[j].dir;
        Dir d = before == after ? before : base;
        for (std::size_t k = i; k < j; ++k) cps[k].dir = d;
        // The loop's own increment then moves on to j, the first character after the stretch.
        i = j - 1;
    }
    // Pieces of one face and direction, in reading order.
    std::vector<TextRun> pieces;
    for (const Cp& c : cps) {
        bool rtl = c.dir == Dir::R;
        // A space between right-to-left words stays in their piece, so the
        // phrase is shaped and ordered as one.
        bool joins = rtl && (c.c == U' ' || c.c == 0xA0);
        // Characters without a tag never split a piece by script; the piece takes the first tag it
        // meets, and a different one later starts a new piece.
        bool otherScript = c.script && !pieces.empty() && !pieces.back().script.empty() && pieces.back().script != c.script;
        if (!pieces.empty() && (pieces.back().face == c.face || joins) && pieces.back().rtl == rtl && !otherScript) {
            pieces.back().text.append(text.substr(c.begin, c.end - c.begin));
            if (c.script && pieces.back().script.empty()) pieces.back().script = c.script;
            continue;
        }
        TextRun r;
        r.text = std::string(text.substr(c.begin, c.end - c.begin));
        r.face = c.face;
        r.rtl = rtl;
        if (c.script) r.script = c.script;
        pieces.push_back(std::move(r));
    }
    // A right-to-left piece may still have no tag, for instance one made of punctuation alone in a
    // face of its own.
    for (auto& p : pieces)
        if (p.rtl && p.script.empty()) p.script = "Arab";
    // Reordering: each right-to-left stretch is drawn last piece first; in a
    // right-to-left line the stretches themselves go right to left too.
    std::vector<TextRun> out;
    out.reserve(pieces.size());
    std::vector<std::vector<TextRun>> stretches;
    // A stretch is a series of neighbouring pieces with the same direction, and is never empty, so
    // front() is valid below.
    for (auto& p : pieces) {
        if (stretches.empty() || stretches.back().front().rtl != p.rtl) stretches.emplace_back();
        stretches.back().push_back(std::move(p));
    }
    for (auto& s : stretches)
        if (s.front().rtl) std::reverse(s.begin(), s.end());
    // Take pieces A, B, C, D with B and C right to left: a left-to-right line draws A C B D, a
    // right-to-left one D C B A.
    if (base == Dir::R) std::reverse(stretches.begin(), stretches.end());
    for (auto& s : stretches)
        for (auto& p : s) out.push_back(std::move(p));
    return out;
}

bool hasRightToLeft(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t begin = pos;
        if (isRtl(utf8::decode(text, pos))) return true;
        if (pos <= begin) pos = begin + 1;
    }
    return false;
}

}  // namespace platform
