// The board analysis on 9 x 9 boards: the list of swaps, the hint's choice
// among them, a brute-force swap-and-rescan for comparison, and the shuffle.
#include <benchmark/benchmark.h>

#include <vector>

#include "foundation/SetTimeout.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/rules/UtilM3.h"
#include "match3/runtime/BestProposition.h"
#include "platform/Random.h"

namespace {

constexpr int kSide = 9;

void setSize() {
    UtilM3::lignes = ModelPartieMatch3::lignes = kSide;
    UtilM3::colonnes = ModelPartieMatch3::colonnes = kSide;
}

bool hasShape(const UtilM3::Plan& p) {
    auto col = [&](int i, int j) { return p[j + i * kSide]->item_color; };
    for (int i = 0; i < kSide; ++i)
        for (int j = 0; j < kSide; ++j) {
            const int c = col(i, j);
            if (j + 2 < kSide && col(i, j + 1) == c && col(i, j + 2) == c) return true;
            if (i + 2 < kSide && col(i + 1, j) == c && col(i + 2, j) == c) return true;
            if (i + 1 < kSide && j + 1 < kSide && col(i, j + 1) == c && col(i + 1, j) == c &&
                col(i + 1, j + 1) == c)
                return true;
        }
    return false;
}

// Settled boards of five colours (no ready-made shape), as the hint sees them.
const std::vector<UtilM3::Plan>& boards() {
    static std::vector<UtilM3::Plan> all = [] {
        setSize();
        platform::Rng rng(7);
        std::vector<UtilM3::Plan> out;
        while (out.size() < 64) {
            UtilM3::Plan plan;
            for (int k = 0; k < kSide * kSide; ++k)
                plan.push_back(ModelItemM3::MakeFromCode("1" + std::to_string(rng.range(2, 7)) + "1"));
            if (!hasShape(plan)) out.push_back(plan);
        }
        return out;
    }();
    return all;
}

void BM_PropositionList9x9(benchmark::State& state) {
    setSize();
    std::vector<Proposition> list;
    std::size_t i = 0;
    for (auto _ : state) {
        UtilM3::ListPropositions(boards()[i++ % boards().size()], list);
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(BM_PropositionList9x9);

// The stuck test: stops at the first swap it finds.
void BM_StuckTest9x9(benchmark::State& state) {
    setSize();
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(UtilM3::HasAnyMove(boards()[i++ % boards().size()]));
}
BENCHMARK(BM_StuckTest9x9);

void BM_HintChoice9x9(benchmark::State& state) {
    setSize();
    std::vector<std::vector<Proposition>> lists;
    for (const auto& b : boards()) {
        lists.emplace_back();
        UtilM3::ListPropositions(b, lists.back());
    }
    std::size_t i = 0;
    for (auto _ : state) {
        const std::size_t k = i++ % boards().size();
        benchmark::DoNotOptimize(BestProposition::getBest(lists[k], boards()[k]));
    }
}
BENCHMARK(BM_HintChoice9x9);

void BM_BruteForceSwapAndRescan9x9(benchmark::State& state) {
    setSize();
    std::size_t i = 0;
    for (auto _ : state) {
        UtilM3::Plan p = boards()[i++ % boards().size()];
        int found = 0;
        for (int a = 0; a < kSide * kSide; ++a)
            for (int b : {a + 1, a + kSide}) {
                if (b >= kSide * kSide || (b == a + 1 && b % kSide == 0)) continue;
                std::swap(p[a], p[b]);
                found += hasShape(p);
                std::swap(p[a], p[b]);
            }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_BruteForceSwapAndRescan9x9);

void BM_ShuffleSettled9x9(benchmark::State& state) {
    setSize();
    std::size_t i = 0;
    for (auto _ : state) {
        UtilM3::Plan copy;
        for (const auto& r : boards()[i++ % boards().size()]) copy.push_back(r->Clone());
        benchmark::DoNotOptimize(UtilM3::CalculShuffle(copy));
    }
}
BENCHMARK(BM_ShuffleSettled9x9);

// The worst case: every series fails (one colour only) and the restart is requested.
void BM_ShuffleWorstCase9x9(benchmark::State& state) {
    setSize();
    ModelPartieMatch3::nbCouleurSky = 2;
    ModelPartieMatch3::pourcChampi = 0;
    for (auto _ : state) {
        UtilM3::Plan plan;
        for (int k = 0; k < kSide * kSide; ++k) plan.push_back(ModelItemM3::MakeFromCode("121"));
        benchmark::DoNotOptimize(UtilM3::CalculShuffle(plan));
    }
    SetTimeout::ResetForTesting();
}
BENCHMARK(BM_ShuffleWorstCase9x9)->Unit(benchmark::kMillisecond);

}  // namespace
