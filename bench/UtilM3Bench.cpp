// The board analysis on 9 x 9 boards: the list of swaps, the hint's choice
// among them, a brute-force swap-and-rescan for comparison, and the shuffle.
// The analysis reads compact boards (bytes a cell); the record benches include
// reading the records into one. "Streamed": 4096 boards in turn, far more than
// the caches hold, as a board met after a cascade is; "warm": one board.
#include <benchmark/benchmark.h>

#include <vector>

#include "foundation/SetTimeout.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/CompactBoard.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/rules/UtilM3.h"
#include "match3/rules/BestProposition.h"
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

// The same boards in compact form, and many more of them for the streamed runs.
const std::vector<CompactBoard>& compactBoards(std::size_t count) {
    static std::vector<CompactBoard> all;
    if (all.size() < count) {
        all.clear();
        for (std::size_t k = 0; k < count; ++k) {
            all.emplace_back();
            all.back().Assign(kSide, kSide, boards()[k % boards().size()]);
        }
    }
    return all;
}
constexpr std::size_t kStreamed = 4096;

void BM_CompactList9x9Streamed(benchmark::State& state) {
    setSize();
    const auto& all = compactBoards(kStreamed);
    std::vector<Proposition> list;
    std::size_t i = 0;
    for (auto _ : state) {
        UtilM3::ListPropositions(all[i++ % kStreamed], list);
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(BM_CompactList9x9Streamed);

void BM_CompactList9x9Warm(benchmark::State& state) {
    setSize();
    const CompactBoard& board = compactBoards(kStreamed)[0];
    std::vector<Proposition> list;
    for (auto _ : state) {
        UtilM3::ListPropositions(board, list);
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(BM_CompactList9x9Warm);

void BM_CompactStuckTest9x9Streamed(benchmark::State& state) {
    setSize();
    const auto& all = compactBoards(kStreamed);
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(UtilM3::HasAnyMove(all[i++ % kStreamed]));
}
BENCHMARK(BM_CompactStuckTest9x9Streamed);

// The hint as the idle board asks it: the list, then the best swap of it.
void BM_CompactHint9x9Streamed(benchmark::State& state) {
    setSize();
    const auto& all = compactBoards(kStreamed);
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(UtilM3::getPropositon(all[i++ % kStreamed]));
}
BENCHMARK(BM_CompactHint9x9Streamed);

void BM_CompactHintChoice9x9(benchmark::State& state) {
    setSize();
    const auto& all = compactBoards(boards().size());
    std::vector<std::vector<Proposition>> lists;
    for (std::size_t k = 0; k < boards().size(); ++k) {
        lists.emplace_back();
        UtilM3::ListPropositions(all[k], lists.back());
    }
    double listed = 0;
    for (const auto& l : lists) listed += static_cast<double>(l.size());
    state.counters["swaps"] = listed / static_cast<double>(lists.size());  // listed a board
    std::size_t i = 0;
    for (auto _ : state) {
        const std::size_t k = i++ % boards().size();
        benchmark::DoNotOptimize(BestProposition::getBest(lists[k], all[k]));
    }
}
BENCHMARK(BM_CompactHintChoice9x9);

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

// Both generators seeded, so that two builds draw the same boards and series.
void seedShuffle() {
    UtilM3::Rand().reseed(65);
    ModelPartieMatch3::SeedRandom(66);
}

// A settled board of five colours, as a level of five colours has it: a series
// that fails recolours the board with the same five (two colours would make
// every later series fail, which is the worst case below).
void BM_ShuffleSettled9x9(benchmark::State& state) {
    setSize();
    ModelPartieMatch3::nbCouleurSky = 6;
    ModelPartieMatch3::pourcChampi = 0;
    seedShuffle();
    std::size_t i = 0;
    for (auto _ : state) {
        UtilM3::Plan copy;
        for (const auto& r : boards()[i++ % boards().size()]) copy.push_back(r->Clone());
        benchmark::DoNotOptimize(UtilM3::CalculShuffle(copy));
    }
    ModelPartieMatch3::nbCouleurSky = 2;
    SetTimeout::ResetForTesting();  // a shuffle that gave up asked for a restart
}
BENCHMARK(BM_ShuffleSettled9x9);

// The worst case: every series fails (one colour only) and the restart is requested.
void BM_ShuffleWorstCase9x9(benchmark::State& state) {
    setSize();
    ModelPartieMatch3::nbCouleurSky = 2;
    ModelPartieMatch3::pourcChampi = 0;
    seedShuffle();
    for (auto _ : state) {
        UtilM3::Plan plan;
        for (int k = 0; k < kSide * kSide; ++k) plan.push_back(ModelItemM3::MakeFromCode("121"));
        benchmark::DoNotOptimize(UtilM3::CalculShuffle(plan));
    }
    SetTimeout::ResetForTesting();
}
BENCHMARK(BM_ShuffleWorstCase9x9)->Unit(benchmark::kMillisecond);

}  // namespace
