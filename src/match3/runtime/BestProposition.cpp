/*
 * Rates possible swaps and picks the strongest. getBest sends each proposition through
 * getStatsProposition; a combo keeps its own combo value, while any other swap is measured by
 * running voisinage from both exchanged cells on a view of the plan as it would stand after the
 * swap. The larger count and the longer line of the two cells are kept. Ids are flat, column + row
 * * colonnes, and the board size is read from ModelPartieMatch3, so plan must be laid out the same
 * way.
 */
#include "match3/runtime/BestProposition.h"

#include <algorithm>

#include "match3/model/ModelPartieMatch3.h"

std::optional<Proposition> BestProposition::getBest(const std::vector<Proposition>& propositions,
                                                    const std::vector<ItemRef>& plan) {
    if (propositions.empty()) return std::nullopt;
    std::optional<PropositionStats> best;
    for (const auto& p : propositions) {
        PropositionStats s = getStatsProposition(p, plan);
        // A higher TypeMove wins, then the larger row. Both tests are strict, so on a full tie the
        // proposition met first in the list stays.
        if (!best || s.TypeMove() > best->TypeMove() ||
            (s.TypeMove() == best->TypeMove() && s.ligne > best->ligne))
            best = s;
    }
    return best ? best->proposition : propositions.front();
}

namespace {

// A small set of flat ids, in the order they were added (no allocation: a
// group holds at most a row, a column and the squares' cells).
struct Ids {
    int v[64];
    int n = 0;
    void add(int x) {
        // A repeated id leaves n unchanged, so n counts distinct cells. Once 64 are held, further
        // ids are dropped.
        for (int k = 0; k < n; ++k)
            if (v[k] == x) return;
        if (n < 64) v[n++] = x;
    }
};

// The neighbourhood of cell id on the plan as seen through `item` (which may
// show two cells exchanged).
template <class Item>
PropositionInfos voisinage(int id, int n, Item item) {
    const int C = ModelPartieMatch3::colonnes, L = ModelPartieMatch3::lignes;
    // The plan must hold at least L * C entries, which keeps the ids built by at() inside it.
    // item(id) is tested last because it indexes the plan.
    if (C <= 0 || L <= 0 || id < 0 || id >= n || n < L * C || !item(id)) return {0, 0, 0};
    const ModelItemM3& p = *item(id);
    const int co = id % C, li = id / C;
    auto compatible = [&](int other) {
        const ModelItemM3* o = item(other);
        return o && p.IsCompatibleForTransform(*o);
    };
    auto at = [C](int i, int j) { return j + i * C; };

    Ids all, squares;
    all.add(id);
    squares.add(id);
    int horizontal = 1, vertical = 1;
    // Each run stops at the board's edge or at the first incompatible cell. The counters start at
    // 1 for the cell itself: two matches to the left and one to the right give 4.
    for (int j = co - 1; j >= 0 && compatible(at(li, j)); --j, ++horizontal) all.add(at(li, j));
    for (int j = co + 1; j < C && compatible(at(li, j)); ++j, ++horizontal) all.add(at(li, j));
    for (int i = li - 1; i >= 0 && compatible(at(i, co)); --i, ++vertical) all.add(at(i, co));
    for (int i = li + 1; i < L && compatible(at(i, co)); ++i, ++vertical) all.add(at(i, co));
    auto square = [&](int a, int b, int c) {
        // A square counts only when its three other cells all match.
        if (!compatible(a) || !compatible(b) || !compatible(c)) return;
        for (int x : {a, b, c}) {
            all.add(x);
            squares.add(x);
        }
    };
    if (li > 0 && co < C - 1) square(at(li - 1, co), at(li - 1, co + 1), at(li, co + 1));
    if (li > 0 && co > 0) square(at(li - 1, co - 1), at(li - 1, co), at(li, co - 1));
    if (li < L - 1 && co < C - 1) square(at(li + 1, co + 1), at(li + 1, co), at(li, co + 1));
    if (co > 0 && li < L - 1) square(at(li + 1, co - 1), at(li + 1, co), at(li, co - 1));
    // A row of 3 crossing a column of 3 gives 5 distinct cells but a longest line of 3.
    return {0, std::max(all.n, squares.n), std::max(vertical, horizontal)};
}

}  // namespace

PropositionStats BestProposition::getStatsProposition(const Proposition& p, const std::vector<ItemRef>& plan) {
    const int c = ModelPartieMatch3::colonnes;
    // With 8 columns, ids 10 and 18 lie in rows 1 and 2, so ligne is 2.
    const int ligne = c > 0 ? std::max(p.id1 / c, p.id2 / c) : 0;
    if (p.IsCombo()) return PropositionStats(p, {p.combo, 0, 0}, ligne);
    const int n = static_cast<int>(plan.size());
    if (p.id1 < 0 || p.id2 < 0 || p.id1 >= n || p.id2 >= n) return PropositionStats(p, {-1, 0, 0}, ligne);
    // The swapped plan, seen through the exchange rather than copied.
    auto swapped = [&](int k) -> const ModelItemM3* {
        const int from = k == p.id1 ? p.id2 : k == p.id2 ? p.id1 : k;
        return plan[from].get();
    };
    const PropositionInfos a = voisinage(p.id1, n, swapped);
    const PropositionInfos b = voisinage(p.id2, n, swapped);
    return PropositionStats(p, {-1, std::max(a.all, b.all), std::max(a.lines, b.lines)}, ligne);
}

void BestProposition::AddToList(std::vector<int>& list, int value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

PropositionInfos BestProposition::getCasesProches(int id, const std::vector<ItemRef>& pieces) {
    return voisinage(id, static_cast<int>(pieces.size()),
                     [&](int k) -> const ModelItemM3* { return pieces[k].get(); });
}
