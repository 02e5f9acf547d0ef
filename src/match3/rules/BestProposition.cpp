#include "match3/rules/BestProposition.h"

#include <algorithm>

#include "match3/model/ModelPartieMatch3.h"

namespace {

// The cells a neighbourhood has counted, by the stamp of the count under way,
// so that counting a cell twice is a single look-up (and nothing is allocated
// once the board's size is known).
struct Comptes {
    std::vector<unsigned> tous, carres;
    unsigned tour = 0;
    void debut(int n) {
        if (tous.size() < static_cast<std::size_t>(n)) {
            tous.assign(n, 0);
            carres.assign(n, 0);
            tour = 0;
        }
        if (++tour == 0) {
            std::fill(tous.begin(), tous.end(), 0);
            std::fill(carres.begin(), carres.end(), 0);
            tour = 1;
        }
    }
};
thread_local Comptes g_comptes;

// What IsCompatibleForTransform compares, one number a cell: the colour, or
// -1 for a cell nothing is compatible with (none, a block, a colour bomb).
int cle(const ModelItemM3* m) {
    if (!m || m->IsBlock() || (m->IsMega() && m->item_color != ModelItemM3::Champi)) return -1;
    return m->item_color;
}

// The neighbourhood of cell id on the plan as seen through `key` (which may
// show two cells exchanged); present tells a cell that has a record.
template <class Key>
PropositionInfos voisinage(int id, int n, bool present, Key key) {
    const int C = ModelPartieMatch3::colonnes, L = ModelPartieMatch3::lignes;
    if (C <= 0 || L <= 0 || id < 0 || id >= n || n < L * C || !present) return {0, 0, 0};
    const int kp = key(id);
    const int co = id % C, li = id / C;
    auto compatible = [&](int other) { return kp >= 0 && key(other) == kp; };
    auto at = [C](int i, int j) { return j + i * C; };

    Comptes& vu = g_comptes;
    vu.debut(n);
    const unsigned t = vu.tour;
    int all = 0, squares = 0;
    auto addAll = [&](int x) {
        if (vu.tous[x] != t) {
            vu.tous[x] = t;
            ++all;
        }
    };
    auto addSquare = [&](int x) {
        if (vu.carres[x] != t) {
            vu.carres[x] = t;
            ++squares;
        }
    };
    addAll(id);
    addSquare(id);
    int horizontal = 1, vertical = 1;
    for (int j = co - 1; j >= 0 && compatible(at(li, j)); --j, ++horizontal) addAll(at(li, j));
    for (int j = co + 1; j < C && compatible(at(li, j)); ++j, ++horizontal) addAll(at(li, j));
    for (int i = li - 1; i >= 0 && compatible(at(i, co)); --i, ++vertical) addAll(at(i, co));
    for (int i = li + 1; i < L && compatible(at(i, co)); ++i, ++vertical) addAll(at(i, co));
    auto square = [&](int a, int b, int c) {
        if (!compatible(a) || !compatible(b) || !compatible(c)) return;
        for (int x : {a, b, c}) {
            addAll(x);
            addSquare(x);
        }
    };
    if (li > 0 && co < C - 1) square(at(li - 1, co), at(li - 1, co + 1), at(li, co + 1));
    if (li > 0 && co > 0) square(at(li - 1, co - 1), at(li - 1, co), at(li, co - 1));
    if (li < L - 1 && co < C - 1) square(at(li + 1, co + 1), at(li + 1, co), at(li, co + 1));
    if (co > 0 && li < L - 1) square(at(li + 1, co - 1), at(li + 1, co), at(li, co - 1));
    return {0, std::max(all, squares), std::max(vertical, horizontal)};
}

// The stats of one swap on the keys; present tells a cell that has a record.
template <class Present>
PropositionStats statsCles(const Proposition& p, int n, const std::vector<int>& keys, Present present) {
    const int c = ModelPartieMatch3::colonnes;
    const int ligne = c > 0 ? std::max(p.id1 / c, p.id2 / c) : 0;
    if (p.IsCombo()) return PropositionStats(p, {p.combo, 0, 0}, ligne);
    if (p.id1 < 0 || p.id2 < 0 || p.id1 >= n || p.id2 >= n) return PropositionStats(p, {-1, 0, 0}, ligne);
    // The swapped plan, seen through the exchange rather than copied.
    auto swapped = [&](int k) { return keys[k == p.id1 ? p.id2 : k == p.id2 ? p.id1 : k]; };
    const PropositionInfos a = voisinage(p.id1, n, present(p.id2), swapped);
    const PropositionInfos b = voisinage(p.id2, n, present(p.id1), swapped);
    return PropositionStats(p, {-1, std::max(a.all, b.all), std::max(a.lines, b.lines)}, ligne);
}

// The best of the swaps on n cells whose keys are given.
template <class Present>
std::optional<Proposition> choisir(const std::vector<Proposition>& propositions, int n, const std::vector<int>& keys,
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
    std::optional<PropositionStats> best;
    for (const auto& p : propositions) {
        if (!p.IsCombo() && p.id1 >= 0 && p.id2 >= 0 && p.id1 < n && p.id2 < n) {
            const int lo = std::min(p.id1, p.id2), hi = std::max(p.id1, p.id2);
            if (hi - lo == 1 || hi - lo == ModelPartieMatch3::colonnes) {
                unsigned& vu = vus[2 * static_cast<std::size_t>(lo) + (hi - lo == 1 ? 0 : 1)];
                if (vu == tour) continue;
                vu = tour;
            }
        }
        PropositionStats s = statsCles(p, n, keys, present);
        if (!best || s.TypeMove() > best->TypeMove() ||
            (s.TypeMove() == best->TypeMove() && s.ligne > best->ligne))
            best = s;
    }
    return best ? best->proposition : propositions.front();
}

// Each cell's key once for every candidate (reused storage: the hint runs every 0.75 s).
std::vector<int>& keyBuffer(std::size_t n) {
    static thread_local std::vector<int> keys;
    keys.resize(n);
    return keys;
}

}  // namespace

std::optional<Proposition> BestProposition::getBest(const std::vector<Proposition>& propositions,
                                                    const std::vector<ItemRef>& plan) {
    if (propositions.empty()) return std::nullopt;
    std::vector<int>& keys = keyBuffer(plan.size());
    for (std::size_t k = 0; k < plan.size(); ++k) keys[k] = cle(plan[k].get());
    return choisir(propositions, static_cast<int>(plan.size()), keys,
                   [&](int id) { return plan[id] != nullptr; });
}

std::optional<Proposition> BestProposition::getBest(const std::vector<Proposition>& propositions,
                                                    const CompactBoard& board) {
    if (propositions.empty()) return std::nullopt;
    const int n = board.size();
    std::vector<int>& keys = keyBuffer(static_cast<std::size_t>(n));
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
                                                const std::vector<int>& keys) {
    return statsCles(p, static_cast<int>(plan.size()), keys, [&](int id) { return plan[id] != nullptr; });
}

void BestProposition::AddToList(std::vector<int>& list, int value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

PropositionInfos BestProposition::getCasesProches(int id, const std::vector<ItemRef>& pieces) {
    const int n = static_cast<int>(pieces.size());
    return voisinage(id, n, id >= 0 && id < n && pieces[id] != nullptr,
                     [&](int k) { return cle(pieces[k].get()); });
}
