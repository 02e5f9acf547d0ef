// The match pass on boards of the usual size, per pass, with the work of
// putting the board back between passes measured apart.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "match3/rules/BoardState.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/rules/ClickOnACase.h"
#include "match3/rules/MatchPass.h"
#include "platform/Random.h"

namespace {

std::atomic<long> gAllocations{0};

enum class Kind { Settled, Cascade, OneColourMarked };

struct Board {
    std::vector<ModelItemM3> original;
    Kind kind;
};

// A board with no match (settled), a random one with few colours (many
// runs, L and T shapes), or one colour everywhere with every cell marked.
Board makeBoard(int side, Kind kind, std::uint64_t seed) {
    platform::Rng rng(seed);
    std::vector<ItemRef> plan;
    for (int i = 0; i < side; ++i) {
        for (int j = 0; j < side; ++j) {
            int colour;
            switch (kind) {
                case Kind::Settled: colour = 2 + ((i % 2) * 2 + j) % 4; break;
                case Kind::Cascade: colour = 2 + rng.range(0, 3); break;
                default: colour = 3; break;
            }
            std::string code = std::string(rng.range(0, 2) ? "2" : "1") + std::to_string(colour) + "1";
            plan.push_back(ModelItemM3::MakeFromCode(code));
        }
    }
    BoardState::ResetAtScreenStart();
    BoardState::BuildBoard(side, side, plan, nullptr);
    ClickOnACase::SetSwap(side / 2, side / 2, side / 2, side / 2 + 1);
    Board b{{}, kind};
    for (auto& r : plan) b.original.push_back(*r);
    return b;
}

void restore(const Board& b) {
    BoardGrid& g = *BoardState::Cases();
    std::size_t k = 0;
    for (auto& c : g.MyArrayofCases) {
        b.original[k++].CopyTo(*c->item);
        c->clickOnCase->color = c->item->item_color;
        c->clickOnCase->type = c->item->item_type;
    }
    CaseMatch3::ReinitializeAllCases();
    CaseMatch3::ArretezTousDeTomber();
    if (b.kind == Kind::OneColourMarked) g.forEachCell([](CaseMatch3& c) { c.breadyforexplosion(true); });
}

void runPass(benchmark::State& state, Kind kind, bool pass) {
    int side = static_cast<int>(state.range(0));
    Board b = makeBoard(side, kind, 17);
    restore(b);
    MatchPass::TestQuiEstLePlusGrosCombo();  // warms the fill's stack
    long allocations = 0;
    for (auto _ : state) {
        restore(b);
        long before = gAllocations.load(std::memory_order_relaxed);
        if (pass) MatchPass::TestQuiEstLePlusGrosCombo();
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
        benchmark::DoNotOptimize(BoardState::HavetotestExplosion);
    }
    state.counters["allocs_per_pass"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["cells"] = side * side;
}

void BM_MatchPass_Settled(benchmark::State& s) { runPass(s, Kind::Settled, true); }
void BM_MatchPass_Cascade(benchmark::State& s) { runPass(s, Kind::Cascade, true); }
void BM_MatchPass_OneColourMarked(benchmark::State& s) { runPass(s, Kind::OneColourMarked, true); }
// What the loops above spend putting the board back, to subtract.
void BM_RestoreOnly(benchmark::State& s) { runPass(s, Kind::Cascade, false); }

}  // namespace

BENCHMARK(BM_MatchPass_Settled)->Arg(9);
BENCHMARK(BM_MatchPass_Cascade)->Arg(9);
BENCHMARK(BM_MatchPass_OneColourMarked)->Arg(9)->Arg(6)->Arg(12)->Arg(15)->Arg(20);
BENCHMARK(BM_RestoreOnly)->Arg(9);

// Counts heap allocations, to show that a pass makes none. The pair below is
// malloc/free on purpose; the compiler's pairing check cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
