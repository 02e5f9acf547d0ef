#include "match3/rules/BestProposition.h"

#include <algorithm>
#include <utility>

#include "match3/model/ModelPartieMatch3.h"

namespace {

// What IsCompatibleForTransform compares, one number a cell: the colour, or
// -1 for a cell nothing is compatible with (none, a block, a colour bomb).
int cle(const ModelItemM3* m) {
    if (!m || m->IsBlock() || (m->IsMega() && m->item_color != ModelItemM3::Champi)) return -1;
    return m->item_color;
}

// The neighbourhood of cell id on the plan as seen through `key`; present
// tells a cell that has a record.
//
// The four straight runs from the cell share no cell, and a square around it
// adds only its corner: its two other cells touch the cell, so they already
// start a run. The group is thus counted without marking any cell.
// rows, when given, holds each cell's line (a division is slow, and the hint
// weighs dozens of swaps). Always inlined: the hint calls it twice a swap,
// and a call each time was a sixth of the choice's time. The level's size
// (L, C) is read once by the caller: the keys written between two calls
// would make the compiler read it again at each.
template <class Key>
__attribute__((always_inline)) inline PropositionInfos voisinage(int id, int n, bool present, Key key, int L, int C,
                                                                const int* rows = nullptr) {
    if (C <= 0 || L <= 0 || id < 0 || id >= n || n < L * C || !present) return {0, 0, 0};
    const int kp = key(id);
    if (kp < 0) return {0, 1, 1};
    const int li = rows ? rows[id] : id / C, co = id - li * C;
    auto compatible = [&](int other) { return key(other) == kp; };
    // A run starts with its side, and a square needs two: a cell with no
    // compatible side stands alone (half the cells a swap's second piece
    // lands on, on a settled board of five colours).
    const bool up = li > 0 && compatible(id - C), down = li < L - 1 && compatible(id + C);
    const bool left = co > 0 && compatible(id - 1), right = co < C - 1 && compatible(id + 1);
    if (!(up | down | left | right)) return {0, 1, 1};
    int horizontal = 1 + left + right, vertical = 1 + up + down;
    if (left)
        for (int x = id - 2, j = co - 2; j >= 0 && compatible(x); --j, --x) ++horizontal;
    if (right)
        for (int x = id + 2, j = co + 2; j < C && compatible(x); ++j, ++x) ++horizontal;
    if (up)
        for (int x = id - 2 * C, i = li - 2; i >= 0 && compatible(x); --i, x -= C) ++vertical;
    if (down)
        for (int x = id + 2 * C, i = li + 2; i < L && compatible(x); ++i, x += C) ++vertical;
    int corners = 0;
    unsigned sides = 0;  // up, down, left, right
    auto square = [&](bool a, bool b, int corner, unsigned bits) {
        if (a && b && compatible(corner)) {
            ++corners;
            sides |= bits;
        }
    };
    square(up, right, id - C + 1, 1u | 8u);
    square(up, left, id - C - 1, 1u | 4u);
    square(down, right, id + C + 1, 2u | 8u);
    square(down, left, id + C - 1, 2u | 4u);
    const int all = horizontal + vertical - 1 + corners;
    const int squares = 1 + corners + static_cast<int>((0x4332322132212110ull >> (4 * sides)) & 0xF);  // sides set
    return {0, std::max(all, squares), std::max(vertical, horizontal)};
}

// The stats of one swap on the keys, which are exchanged in place while it is
// weighed and then put back; present tells a cell that has a record.
template <class Present>
PropositionStats statsCles(const Proposition& p, int n, int* keys, Present present, int L, int c,
                           const int* rows = nullptr) {
    const bool inside = p.id1 >= 0 && p.id2 >= 0 && p.id1 < n && p.id2 < n;
    const int ligne = c <= 0 ? 0 : rows && inside ? std::max(rows[p.id1], rows[p.id2]) : std::max(p.id1 / c, p.id2 / c);
    if (p.IsCombo()) return PropositionStats(p, {p.combo, 0, 0}, ligne);
    if (!inside) return PropositionStats(p, {-1, 0, 0}, ligne);
    std::swap(keys[p.id1], keys[p.id2]);
    auto swapped = [keys](int x) { return keys[x]; };
    const PropositionInfos a = voisinage(p.id1, n, present(p.id2), swapped, L, c, rows);
    const PropositionInfos b = voisinage(p.id2, n, present(p.id1), swapped, L, c, rows);
    std::swap(keys[p.id1], keys[p.id2]);
    return PropositionStats(p, {-1, std::max(a.all, b.all), std::max(a.lines, b.lines)}, ligne);
}

// The best of the swaps on n cells whose keys are given.
template <class Present>
std::optional<Proposition> choisir(const std::vector<Proposition>& propositions, int n, int* keys,
                                   Present present) {
    if (propositions.empty()) return std::nullopt;
    // A swap's stats do not depend on the order of its two cells, and a later
    // equal candidate never replaces an earlier one: a pair already weighed is
    // skipped (the move list names many swaps more than once).
    static thread_local std::vector<unsigned> vus;
    static thread_local unsigned tour = 0;
    const std::size_t paires = 2 * static_cast<std::size_t>(n);
    if (vus.size() < paires) {
        vus.assign(paires, 0);
        tour = 0;
    }
    if (++tour == 0) {
        std::fill(vus.begin(), vus.end(), 0);
        tour = 1;
    }
    static thread_local std::vector<int> rows;
    static thread_local int rowsC = 0;
    const int C = ModelPartieMatch3::colonnes, L = ModelPartieMatch3::lignes;
    if (C > 0 && (rowsC != C || rows.size() != static_cast<std::size_t>(n))) {
        rowsC = C;
        rows.resize(static_cast<std::size_t>(n));
        for (int id = 0, li = 0, co = 0; id < n; ++id, co = co + 1 == C ? 0 : co + 1) {
            rows[static_cast<std::size_t>(id)] = li;
            if (co + 1 == C) ++li;
        }
    }
    std::optional<PropositionStats> best;
    int bestType = 0;  // best's rank, kept rather than worked out again at each candidate
    for (const auto& p : propositions) {
        if (!p.IsCombo() && p.id1 >= 0 && p.id2 >= 0 && p.id1 < n && p.id2 < n) {
            const int lo = std::min(p.id1, p.id2), hi = std::max(p.id1, p.id2);
            if (hi - lo == 1 || hi - lo == C) {
                unsigned& vu = vus[2 * static_cast<std::size_t>(lo) + (hi - lo == 1 ? 0 : 1)];
                if (vu == tour) continue;
                vu = tour;
            }
        }
        PropositionStats s = statsCles(p, n, keys, present, L, C, C > 0 ? rows.data() : nullptr);
        const int type = s.TypeMove();
        if (!best || type > bestType || (type == bestType && s.ligne > best->ligne)) {
            best = s;
            bestType = type;
        }
    }
    return best ? best->proposition : propositions.front();
}

// Each cell's key once for every candidate (reused storage: the hint runs every 0.75 s).
int* keyBuffer(std::size_t n) {
    static thread_local std::vector<int> keys;
    keys.resize(n);
    return keys.data();
}

}  // namespace

std::optional<Proposition> BestProposition::getBest(const std::vector<Proposition>& propositions,
                                                    const std::vector<ItemRef>& plan) {
    if (propositions.empty()) return std::nullopt;
    int* keys = keyBuffer(plan.size());
    for (std::size_t k = 0; k < plan.size(); ++k) keys[k] = cle(plan[k].get());
    return choisir(propositions, static_cast<int>(plan.size()), keys,
                   [&](int id) { return plan[id] != nullptr; });
}

std::optional<Proposition> BestProposition::getBest(const std::vector<Proposition>& propositions,
                                                    const CompactBoard& board) {
    if (propositions.empty()) return std::nullopt;
    const int n = board.size();
    int* keys = keyBuffer(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) keys[k] = board.hintKey(k);
    return choisir(propositions, n, keys, [](int) { return true; });
}

PropositionStats BestProposition::getStatsProposition(const Proposition& p, const std::vector<ItemRef>& plan) {
    const int c = ModelPartieMatch3::colonnes;
    const int ligne = c > 0 ? std::max(p.id1 / c, p.id2 / c) : 0;
    if (p.IsCombo()) return PropositionStats(p, {p.combo, 0, 0}, ligne);
    const int n = static_cast<int>(plan.size());
    if (p.id1 < 0 || p.id2 < 0 || p.id1 >= n || p.id2 >= n) return PropositionStats(p, {-1, 0, 0}, ligne);
    std::vector<int> keys(plan.size());
    for (std::size_t k = 0; k < plan.size(); ++k) keys[k] = cle(plan[k].get());
    return statsAvecCles(p, plan, keys);
}

PropositionStats BestProposition::statsAvecCles(const Proposition& p, const std::vector<ItemRef>& plan,
                                                std::vector<int>& keys) {
    return statsCles(p, static_cast<int>(plan.size()), keys.data(), [&](int id) { return plan[id] != nullptr; },
                     ModelPartieMatch3::lignes, ModelPartieMatch3::colonnes);
}

void BestProposition::AddToList(std::vector<int>& list, int value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

PropositionInfos BestProposition::getCasesProches(int id, const std::vector<ItemRef>& pieces) {
    const int n = static_cast<int>(pieces.size());
    return voisinage(id, n, id >= 0 && id < n && pieces[id] != nullptr, [&](int k) { return cle(pieces[k].get()); },
                     ModelPartieMatch3::lignes, ModelPartieMatch3::colonnes);
}
