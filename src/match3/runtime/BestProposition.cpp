#include "match3/runtime/BestProposition.h"

#include <algorithm>

#include "match3/model/ModelPartieMatch3.h"

std::optional<Proposition> BestProposition::getBest(const std::vector<Proposition>& propositions,
                                                    const std::vector<ItemRef>& plan) {
    if (propositions.empty()) return std::nullopt;
    std::optional<PropositionStats> best;
    for (const auto& p : propositions) {
        PropositionStats s = getStatsProposition(p, plan);
        if (!best || s.TypeMove() > best->TypeMove() ||
            (s.TypeMove() == best->TypeMove() && s.ligne > best->ligne))
            best = s;
    }
    return best ? best->proposition : propositions.front();
}

PropositionStats BestProposition::getStatsProposition(const Proposition& p, const std::vector<ItemRef>& plan) {
    const int c = ModelPartieMatch3::colonnes;
    const int ligne = c > 0 ? std::max(p.id1 / c, p.id2 / c) : 0;
    if (p.IsCombo()) return PropositionStats(p, {p.combo, 0, 0}, ligne);
    const int n = static_cast<int>(plan.size());
    if (p.id1 < 0 || p.id2 < 0 || p.id1 >= n || p.id2 >= n) return PropositionStats(p, {-1, 0, 0}, ligne);
    std::vector<ItemRef> swapped = plan;
    std::swap(swapped[p.id1], swapped[p.id2]);
    const PropositionInfos a = getCasesProches(p.id1, swapped);
    const PropositionInfos b = getCasesProches(p.id2, swapped);
    return PropositionStats(p, {-1, std::max(a.all, b.all), std::max(a.lines, b.lines)}, ligne);
}

void BestProposition::AddToList(std::vector<int>& list, int value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

PropositionInfos BestProposition::getCasesProches(int id, const std::vector<ItemRef>& pieces) {
    const int C = ModelPartieMatch3::colonnes, L = ModelPartieMatch3::lignes;
    const int n = static_cast<int>(pieces.size());
    if (C <= 0 || L <= 0 || id < 0 || id >= n || n < L * C || !pieces[id]) return {0, 0, 0};
    const ModelItemM3& p = *pieces[id];
    const int co = id % C, li = id / C;
    auto compatible = [&](int other) { return pieces[other] && p.IsCompatibleForTransform(*pieces[other]); };
    auto at = [C](int i, int j) { return j + i * C; };

    std::vector<int> all{id}, horizontal{id}, vertical{id}, squares{id};
    for (int j = co - 1; j >= 0 && compatible(at(li, j)); --j) {
        AddToList(all, at(li, j));
        AddToList(horizontal, at(li, j));
    }
    for (int j = co + 1; j < C && compatible(at(li, j)); ++j) {
        AddToList(all, at(li, j));
        AddToList(horizontal, at(li, j));
    }
    for (int i = li - 1; i >= 0 && compatible(at(i, co)); --i) {
        AddToList(all, at(i, co));
        AddToList(vertical, at(i, co));
    }
    for (int i = li + 1; i < L && compatible(at(i, co)); ++i) {
        AddToList(all, at(i, co));
        AddToList(vertical, at(i, co));
    }
    auto square = [&](int a, int b, int c) {
        if (!compatible(a) || !compatible(b) || !compatible(c)) return;
        for (int x : {a, b, c}) {
            AddToList(all, x);
            AddToList(squares, x);
        }
    };
    if (li > 0 && co < C - 1) square(at(li - 1, co), at(li - 1, co + 1), at(li, co + 1));
    if (li > 0 && co > 0) square(at(li - 1, co - 1), at(li - 1, co), at(li, co - 1));
    if (li < L - 1 && co < C - 1) square(at(li + 1, co + 1), at(li + 1, co), at(li, co + 1));
    if (co > 0 && li < L - 1) square(at(li + 1, co - 1), at(li + 1, co), at(li, co - 1));

    return {0, static_cast<int>(std::max(all.size(), squares.size())),
            static_cast<int>(std::max(vertical.size(), horizontal.size()))};
}
