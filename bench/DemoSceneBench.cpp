// Frames of the demo scene drawn offscreen by the software renderer: the whole
// cost of a frame (engine step, layout, draw order, drawing), 600 frames a run.
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/DemoScene.h"
#include "OffscreenPlayer.h"

namespace {

void BM_DemoScene600Frames(benchmark::State& state) {
    // Every frame drawn: a paced offscreen frame is only stepped.
    OffscreenPlayer run(true);
    if (!run.ready(state)) return;
    platform::Engine& engine = run.engine;
    platform::Player& player = run.player;
    platform::DemoScene::build(engine);
    player.frame(1.0 / 60.0);  // first frame: uploads and text layout
    double seconds = 0;
    long frames = 0;
    for (auto _ : state) {
        const long drawn = player.framesDrawn();
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 600; ++i) player.frame(1.0 / 60.0);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        frames += 600;
        if (player.framesDrawn() != drawn + 600 || player.renderer().lastFrame().drawCalls == 0) {
            state.SkipWithError("the measured frames drew nothing");
            return;
        }
    }
    state.counters["ms_per_frame"] = seconds * 1000 / static_cast<double>(frames);
}
BENCHMARK(BM_DemoScene600Frames)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
