#include "match3/rules/UtilM3.h"

#include <cstdint>
#include <string>

#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/BestProposition.h"
#include "platform/Log.h"

namespace {

// The plan paths read the records once into this board; the frame loop is the
// only caller, so its buffers are reused.
CompactBoard& scratchBoard() {
    // ListPropositions, getPropositon and HasAnyMove all reload this board when given a plan, so
    // do not keep a reference to it across such a call.
    static CompactBoard b;
    return b;
}

// A candidate swap as the list writes it before it is counted: the slot and
// the mover, without the combination code every plain swap shares (one store
// a candidate instead of three; most candidates are written to be dropped).
struct Found {
    int slot, mover;
};

// Candidate swaps written before they are counted (at most 8 vertical and 16
// horizontal a cell), reused between calls.
std::vector<Found>& foundBuffer(int n) {
    static std::vector<Found> found;
    const std::size_t need = static_cast<std::size_t>(n) * 24;
    if (found.size() < need) found.resize(need);
    return found;
}

// The first count candidates, as plain swaps at the end of out.
void appendFound(std::vector<Proposition>& out, const Found* found, std::size_t count) {
    const std::size_t at = out.size();
    out.resize(at + count);
    for (std::size_t k = 0; k < count; ++k) out[at + k] = {found[k].slot, found[k].mover, -1};
}

// Starts bringing words [0, count) into the cache (no effect on the result).
void touchWords(const std::uint16_t* words, int count) {
    if (count <= 0) return;  // an empty board has no storage to point into
    const char* at = reinterpret_cast<const char*>(words);
    const std::size_t bytes = static_cast<std::size_t>(count) * sizeof(std::uint16_t);
    for (std::size_t k = 0; k < bytes; k += 64) __builtin_prefetch(at + k);
    __builtin_prefetch(at + bytes - 1);
}

}  // namespace

platform::Rng& UtilM3::Rand() {
    // Returned by reference because the shuffle works on a copy of the state and then assigns it
    // back through this call.
    static platform::Rng rng(platform::Random::clockSeed());
    return rng;
}

int UtilM3::getCO(int id) {
    // Takes the width from the model, while getID uses this class's own colonnes: the conversions
    // are inverse only while both are equal. With width 8, id 17 is column 1, row 2. A width of
    // zero gives 0 instead of a division by zero.
    const int c = ModelPartieMatch3::colonnes;
    return c > 0 ? id % c : 0;
}

int UtilM3::getLI(int id) {
    const int c = ModelPartieMatch3::colonnes;
    return c > 0 ? id / c : 0;
}

std::vector<int> UtilM3::getIndexAutour(int pos) {
    std::vector<int> out;
    if (colonnes <= 0) return out;
    // The row and column tests keep a neighbour from wrapping to another row. On an 8 x 8 board,
    // position 7 gives 15 and 6, but not 8. The position itself is not checked, so it must be on
    // the board.
    const int li = pos / colonnes, co = pos % colonnes;
    if (li < lignes - 1) out.push_back(pos + colonnes);
    if (li > 0) out.push_back(pos - colonnes);
    if (co < colonnes - 1) out.push_back(pos + 1);
    if (co > 0) out.push_back(pos - 1);
    return out;
}

UtilM3::Plan UtilM3::plan2D_to_plan1D(const Grid<ItemRef>& plan) {
    Plan flat(static_cast<std::size_t>(plan.rows()) * static_cast<std::size_t>(plan.cols()));
    for (int li = 0; li < plan.rows(); ++li)
        for (int co = 0; co < plan.cols(); ++co) flat[co + li * plan.cols()] = plan.at(li, co);
    return flat;
}

namespace {

// The combination of two pieces given by colour and type, -1 for none.
int comboCode(int colourA, int typeA, int colourB, int typeB) {
    struct P {
        int colour, type;
    };
    const P a{colourA, typeA}, b{colourB, typeB};
    auto isSuper = [](const P& x) { return x.type == ModelItemM3::SuperHori || x.type == ModelItemM3::SuperVerti; };
    auto lineGift = [&](const P& x) { return isSuper(x) && x.colour > ModelItemM3::Champi; };
    auto lineChampi = [&](const P& x) { return isSuper(x) && x.colour == ModelItemM3::Champi; };
    auto bomb = [](const P& x) { return x.type == ModelItemM3::Mega && x.colour > ModelItemM3::Champi; };
    auto megaChampi = [](const P& x) { return x.type == ModelItemM3::Mega && x.colour == ModelItemM3::Champi; };
    // Tries both orders, so the code does not depend on which piece is named first.
    auto pair = [&](auto p, auto q) { return (p(a) && q(b)) || (q(a) && p(b)); };

    // A Mega of any colour with a Normal piece gives 0, so 0 is a valid combination and callers
    // must test for code >= 0. A line clearer with a Normal piece falls through to -1.
    if (pair([](const P& x) { return x.type == ModelItemM3::Mega; }, [](const P& x) { return x.type == ModelItemM3::Normal; }))
        return 0;
    if (lineGift(a) && lineGift(b)) return 1;
    if (pair(lineChampi, lineGift)) return 2;
    if (lineChampi(a) && lineChampi(b)) return 3;
    if (pair(lineGift, bomb)) return 4;
    if (pair(lineChampi, bomb) || pair(lineGift, megaChampi)) return 5;
    if (pair(lineChampi, megaChampi)) return 6;
    if (bomb(a) && bomb(b)) return 7;
    if (pair(bomb, megaChampi)) return 8;
    if (megaChampi(a) && megaChampi(b)) return 9;
    return -1;
}

}  // namespace

int UtilM3::getNumCombo(int id1, int id2, const Plan& plan) {
    const int n = static_cast<int>(plan.size());
    // Indexes off the plan and missing records give -1. Adjacency is not checked and remains the
    // caller's concern.
    if (id1 < 0 || id2 < 0 || id1 >= n || id2 >= n || !plan[id1] || !plan[id2]) return -1;
    return comboCode(plan[id1]->item_color, plan[id1]->item_type, plan[id2]->item_color, plan[id2]->item_type);
}

int UtilM3::getNumCombo(int id1, int id2, const CompactBoard& board) {
    const int n = board.size();
    if (id1 < 0 || id2 < 0 || id1 >= n || id2 >= n) return -1;
    return comboCode(board.colour(id1), board.type(id1), board.colour(id2), board.type(id2));
}

void UtilM3::addCombo(int id1, int id2, std::vector<Proposition>& list, const Plan& plan) {
    const int code = getNumCombo(id1, id2, plan);
    if (code >= 0) list.push_back({id1, id2, code});
}

bool UtilM3::fullPlan(const Plan& plan) {
    if (lignes <= 0 || colonnes <= 0) return false;
    const std::size_t n = static_cast<std::size_t>(lignes) * static_cast<std::size_t>(colonnes);
    // A longer plan is accepted, but only its first n cells are checked for missing records.
    if (plan.size() < n) {
        platform::logLine(platform::LogLevel::Warning, "__Zanfora__ [UtilM3] plan of " + std::to_string(plan.size()) +
                                                           " cells for a board of " + std::to_string(n));
        return false;
    }
    for (std::size_t i = 0; i < n; ++i)
        if (!plan[i]) {
            platform::logLine(platform::LogLevel::Warning, "__Zanfora__ [UtilM3] plan with a missing cell");
            return false;
        }
    return true;
}

void UtilM3::ListPropositions(const Plan& plan, std::vector<Proposition>& out, bool firstOnly) {
    // Cleared before the check, so a refused plan leaves an empty list rather than the previous
    // answer.
    out.clear();
    if (!fullPlan(plan)) return;
    CompactBoard& board = scratchBoard();
    board.Assign(lignes, colonnes, plan);
    ListPropositions(board, out, firstOnly);
}

void UtilM3::ListPropositions(const CompactBoard& board, std::vector<Proposition>& out, bool firstOnly) {
    out.clear();
    const int L = board.lignes(), C = board.colonnes(), n = L * C;
    if (n <= 0) return;
    // One word a cell: the key, and whether the piece may move (Frozen). The
    // keys compared below are the board's; a mover's word equals x's key only
    // when it is free to move.
    const std::uint16_t* word = board.listKeys();
    constexpr std::uint16_t keyBits = static_cast<std::uint16_t>(~CompactBoard::Frozen);
    struct KeyOf {
        const std::uint16_t* w;
        std::uint16_t operator[](int id) const { return static_cast<std::uint16_t>(w[id] & keyBits); }
    } const key{word};
    const std::uint8_t* mov = board.movables();
    // A board met after a cascade is out of the caches, and the vertical pass
    // below reads across its rows: every line of the keys is asked for at
    // once, so that the misses overlap instead of coming one after another.
    touchWords(word, n);
    Found* found = foundBuffer(n).data();
    std::size_t count = 0;
    auto at = [C](int li, int co) { return co + li * C; };
    // [slot, mover] when the mover matches x and both may move. Written without
    // a branch: random boards make the test unpredictable.
    auto cand = [&](int x, int sli, int sco, int mli, int mco) __attribute__((always_inline)) {
        const int s = at(sli, sco), m = at(mli, mco);
        found[count] = {s, m};
        count += static_cast<std::size_t>((word[m] == key[x]) & ((word[s] & CompactBoard::Frozen) == 0));
    };

    // 1. Pairs of specials, from each end (most boards have none).
    for (int id1 = 0; id1 < n && board.specials() > 0; ++id1) {
        if (!mov[id1] || !board.special(id1)) continue;
        const int li = id1 / C, co = id1 % C;
        auto tryPair = [&](int id2) {
            if (mov[id2] && board.special(id2)) {
                const int code = getNumCombo(id1, id2, board);
                if (code >= 0) out.push_back({id1, id2, code});
            }
        };
        if (li > 0) tryPair(id1 - C);
        if (li < L - 1) tryPair(id1 + C);
        if (co > 0) tryPair(id1 - 1);
        if (co < C - 1) tryPair(id1 + 1);
        if (firstOnly && !out.empty()) return;
    }

    // 2. Vertical lines: x is the lower piece of the pair (l - 1, l).
    for (int col = 0; col < C; ++col) {
        for (int l = 1; l < L; ++l) {
            const int x = at(l, col);
            if (key[x] == key[at(l - 1, col)]) {
                if (l < L - 2) cand(x, l + 1, col, l + 2, col);
                if (l < L - 1) {
                    if (col < C - 1) cand(x, l + 1, col, l + 1, col + 1);
                    if (col > 0) cand(x, l + 1, col, l + 1, col - 1);
                }
                if (l >= 3) cand(x, l - 2, col, l - 3, col);
                if (l >= 2) {
                    if (col < C - 1) cand(x, l - 2, col, l - 2, col + 1);
                    if (col > 0) cand(x, l - 2, col, l - 2, col - 1);
                }
            }
            if (l >= 2 && key[x] == key[at(l - 2, col)]) {
                if (col > 0) cand(x, l - 1, col, l - 1, col - 1);
                if (col < C - 1) cand(x, l - 1, col, l - 1, col + 1);
            }
        }
        if (firstOnly && count) {
            appendFound(out, found, count);
            return;
        }
    }
    appendFound(out, found, count);
    count = 0;

    // 3. Horizontal lines and squares: x is the right piece of the pair (c - 1, c).
    for (int r = 0; r < L; ++r) {
        for (int c = 1; c < C; ++c) {
            const int x = at(r, c);
            if (key[x] == key[at(r, c - 1)]) {
                if (c < C - 2) cand(x, r, c + 1, r, c + 2);
                if (c < C - 1) {
                    if (r < L - 1) cand(x, r, c + 1, r + 1, c + 1);
                    if (r > 0) cand(x, r, c + 1, r - 1, c + 1);
                }
                if (c >= 3) cand(x, r, c - 2, r, c - 3);
                if (c >= 2) {
                    if (r > 0) cand(x, r, c - 2, r - 1, c - 2);
                    if (r < L - 1) cand(x, r, c - 2, r + 1, c - 2);
                }
                if (r < L - 1) {
                    if (key[x] == key[at(r + 1, c - 1)]) {
                        if (c < C - 1) cand(x, r + 1, c, r + 1, c + 1);
                        if (r < L - 2) cand(x, r + 1, c, r + 2, c);
                    }
                    if (key[x] == key[at(r + 1, c)]) {
                        if (c >= 2) cand(x, r + 1, c - 1, r + 1, c - 2);
                        if (r < L - 2) cand(x, r + 1, c - 1, r + 2, c - 1);
                    }
                }
                if (r > 0) {
                    if (key[x] == key[at(r - 1, c - 1)]) {
                        if (c < C - 1) cand(x, r - 1, c, r - 1, c + 1);
                        if (r > 1) cand(x, r - 1, c, r - 2, c);
                    }
                    if (key[x] == key[at(r - 1, c)]) {
                        if (c >= 2) cand(x, r - 1, c - 1, r - 1, c - 2);
                        if (r > 1) cand(x, r - 1, c - 1, r - 2, c - 1);
                    }
                }
            }
            if (c >= 2 && key[x] == key[at(r, c - 2)]) {
                if (r > 0) cand(x, r, c - 1, r - 1, c - 1);
                if (r < L - 1) cand(x, r, c - 1, r + 1, c - 1);
            }
        }
        if (firstOnly && count) break;
    }
    appendFound(out, found, count);
}

std::optional<Proposition> UtilM3::getPropositon(const Plan& plan) {
    if (!fullPlan(plan)) return std::nullopt;
    // The records are read once, into the board both the list and the choice read.
    CompactBoard& board = scratchBoard();
    board.Assign(lignes, colonnes, plan);
    return getPropositon(board);
}

std::optional<Proposition> UtilM3::getPropositon(const Grid<ItemRef>& plan) {
    // The grid is flattened with its own width but read back with colonnes, so the two must agree
    // for the indexes to name the same cells.
    return getPropositon(plan2D_to_plan1D(plan));
}

std::optional<Proposition> UtilM3::getPropositon() { return getPropositon(ModelPartieMatch3::plan); }

std::optional<Proposition> UtilM3::getPropositon(const CompactBoard& board) {
    static thread_local std::vector<Proposition> list;  // the hint runs every 0.75 s: keep the room
    // The choice reads the hint's keys after the list: they come in meanwhile.
    touchWords(board.hintKeys(), board.size());
    ListPropositions(board, list);
    return BestProposition::getBest(list, board);
}

bool UtilM3::HasAnyMove(const Plan& plan) {
    // A refused plan gives the same answer as a stuck board, so false alone does not prove that a
    // shuffle is needed.
    if (!fullPlan(plan)) return false;
    CompactBoard& board = scratchBoard();
    board.Assign(lignes, colonnes, plan);
    return HasAnyMove(board);
}

bool UtilM3::HasAnyMove(const CompactBoard& board) {
    // Stops at the first swap it finds, in a list that keeps its room.
    static thread_local std::vector<Proposition> list;
    ListPropositions(board, list, true);
    if (!list.empty()) return true;
    // A Mega swapped with a Normal piece always fires; an emptied cell (colour 0)
    // is not a piece.
    const int L = board.lignes(), C = board.colonnes();
    auto normalPiece = [&](int id) { return board.movable(id) && board.type(id) == ModelItemM3::Normal; };
    for (int id = 0; id < L * C; ++id) {
        if (!board.movable(id) || board.type(id) != ModelItemM3::Mega) continue;
        const int li = id / C, co = id % C;
        // The row and column tests come before each lookup, so the ends of neighbouring rows, such
        // as 7 and 8 at width 8, are not taken for adjacent cells.
        if ((li > 0 && normalPiece(id - C)) || (li < L - 1 && normalPiece(id + C)) ||
            (co > 0 && normalPiece(id - 1)) || (co < C - 1 && normalPiece(id + 1)))
            return true;
    }
    return false;
}
