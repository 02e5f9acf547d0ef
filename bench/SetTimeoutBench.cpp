// The frame step of the timer service: empty, and with many pending entries
// none of which is due (the common case: time-outs waiting).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "foundation/SetTimeout.h"
#include "platform/Engine.h"

namespace {

struct Waiter : platform::Trackable {
    void Fire() {}
};

void BM_FrameStepEmptyTable(benchmark::State& state) {
    SetTimeout::ResetForTesting();
    platform::Engine engine;
    SetTimeout::Install(engine);
    for (auto _ : state) engine.step(1.0 / 60.0);
    SetTimeout::ResetForTesting();
}
BENCHMARK(BM_FrameStepEmptyTable);

void BM_FrameStepPendingEntries(benchmark::State& state) {
    SetTimeout::ResetForTesting();
    platform::Engine engine;
    SetTimeout::Install(engine);
    std::vector<std::unique_ptr<Waiter>> waiters;
    for (int i = 0; i < state.range(0); ++i) {
        waiters.push_back(std::make_unique<Waiter>());
        SetTimeout::Add(platform::Callback::bind<&Waiter::Fire>(waiters.back().get()), 1e9f);
    }
    for (auto _ : state) engine.step(1.0 / 60.0);
    state.counters["pending"] = static_cast<double>(SetTimeout::PendingCount());
    SetTimeout::ResetForTesting();
}
BENCHMARK(BM_FrameStepPendingEntries)->Arg(10000);

// Re-arming one time-out every frame: a hashed lookup, no growth.
void BM_ReArmEveryFrame(benchmark::State& state) {
    SetTimeout::ResetForTesting();
    Waiter w;
    auto cb = platform::Callback::bind<&Waiter::Fire>(&w);
    for (auto _ : state) {
        SetTimeout::Add(cb, 20.0f);
        SetTimeout::Step(1.0 / 60.0);
    }
    SetTimeout::ResetForTesting();
}
BENCHMARK(BM_ReArmEveryFrame);

}  // namespace
