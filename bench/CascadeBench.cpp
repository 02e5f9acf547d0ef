// The board runtime per frame on a 9 x 9 board: an idle frame of a settled
// board (the settle test's gravity pass and match scan included), the worst
// frame of a two-colour-bomb detonation and of a chain of refill cascades,
// and one whole move from the tap to its end. Null views, no sound.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "foundation/SetTimeout.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/BoardGrid.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/rules/RecordingPieceView.h"
#include "match3/runtime/HeadlessLevel.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace {

std::atomic<long> gAllocations{0};

// Rows of codes for a side x side board with no line and no square.
std::vector<std::string> settledPlan(int side) {
    std::vector<std::string> rows;
    for (int i = 0; i < side; ++i) {
        std::string r;
        for (int j = 0; j < side; ++j) {
            if (j) r += ' ';
            r += "1" + std::to_string(2 + ((i % 2) * 2 + j) % 4) + "1";
        }
        rows.push_back(r);
    }
    return rows;
}

struct Rig {
    Rig(int side, int colours = 5) {
        SetTimeout::ResetForTesting();
        engine = std::make_unique<platform::Engine>();
        SetTimeout::Install(*engine);
        level = std::make_unique<HeadlessLevel>(*engine, 42);
        level->Load(settledPlan(side), 1000000, colours);
        BoardState::Cases()->forEachCell([](CaseMatch3& c) {
            if (auto* v = dynamic_cast<RecordingPieceView*>(c.MyGo.get())) v->quiet = true;
        });
        level->RunFor(1.0);
    }
    ~Rig() {
        level.reset();
        engine.reset();
        SetTimeout::ResetForTesting();
    }
    platform::ScopedLogCapture quietLog;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<HeadlessLevel> level;
};

using Clock = std::chrono::steady_clock;

void BM_idle_frame(benchmark::State& state) {
    Rig rig(static_cast<int>(state.range(0)));
    rig.level->RunFor(3.0);  // warm-up: the idle checks have run
    long allocations = 0;
    for (auto _ : state) {
        const long before = gAllocations.load(std::memory_order_relaxed);
        rig.level->Step();
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

// Plays one move and reports its worst frame (the least over the runs, so
// that a run preempted by the machine does not count) and totals.
template <class Setup>
void playMove(benchmark::State& state, int side, Setup setup, int i1, int j1, int i2, int j2) {
    double leastWorst = 1e30, total = 0, frames = 0, allocs = 0;
    std::unique_ptr<Rig> rigp;
    for (auto _ : state) {
        state.PauseTiming();
        rigp.reset();
        rigp = std::make_unique<Rig>(side);
        Rig& rig = *rigp;
        setup();
        state.ResumeTiming();
        const long before = gAllocations.load(std::memory_order_relaxed);
        const auto start = Clock::now();
        rig.level->Swap(i1, j1, i2, j2);
        double worst = 0;
        int n = 0;
        while (n < 60 * 30) {
            const auto t0 = Clock::now();
            rig.level->Step();
            const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
            worst = std::max(worst, us);
            ++n;
            if (rig.level->Settled() && rig.level->movesEnded > 0) break;
        }
        total += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        leastWorst = std::min(leastWorst, worst);
        frames += n;
        allocs += static_cast<double>(gAllocations.load(std::memory_order_relaxed) - before);
    }
    rigp.reset();
    const double it = static_cast<double>(state.iterations());
    state.counters["worst_frame_us"] = leastWorst;
    state.counters["move_us"] = total / it;
    state.counters["frames"] = frames / it;
    state.counters["allocs"] = allocs / it;
}

void BM_cascade_worst_frame_two_colour_bombs(benchmark::State& state) {
    playMove(
        state, 9,
        [] {
            BoardState::Cases()->at(4, 4).type(ModelItemM3::Mega);
            BoardState::Cases()->at(4, 5).type(ModelItemM3::Mega);
        },
        4, 4, 4, 5);
}

void BM_cascade_worst_frame_refill_chain(benchmark::State& state) {
    // One refill colour: every refill lines up more pieces, cascade after cascade.
    double leastWorst = 1e30, frames = 0, explosions = 0;
    std::unique_ptr<Rig> rigp;
    for (auto _ : state) {
        state.PauseTiming();
        rigp.reset();
        rigp = std::make_unique<Rig>(9);
        Rig& rig = *rigp;
        ModelPartieMatch3::nbCouleurSky = 2;
        BoardState::Cases()->forEachCell([](CaseMatch3& c) {
            if (c.i() >= 7 && c.j() < 3) c.color(2);
        });
        state.ResumeTiming();
        double worst = 0;
        for (int n = 0; n < 60 * 10; ++n) {
            const auto t0 = Clock::now();
            rig.level->Step();
            worst = std::max(worst, std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
            ++frames;
        }
        leastWorst = std::min(leastWorst, worst);
        explosions += static_cast<double>(rig.level->views->effects.size());
    }
    rigp.reset();
    state.counters["worst_frame_us"] = leastWorst;
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
    state.counters["explosions"] = explosions / static_cast<double>(state.iterations());
}

void BM_move_resolution(benchmark::State& state) {
    // With [5, 1] a 4, [4, 2] (a 4) down onto [5, 2] lines up three 4s on row 5.
    playMove(state, 9, [] { BoardState::Cases()->at(5, 1).color(4); }, 4, 2, 5, 2);
}

}  // namespace

BENCHMARK(BM_idle_frame)->Arg(9)->Arg(6)->Arg(20);
BENCHMARK(BM_cascade_worst_frame_two_colour_bombs)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_cascade_worst_frame_refill_chain)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_move_resolution)->Iterations(50)->Unit(benchmark::kMillisecond);

// Counts heap allocations. The pair below is malloc/free on purpose; the
// compiler's pairing check cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
