// The level screen drawn offscreen at 768 x 1024 with the software renderer,
// every frame stepped and drawn: the settled fixture level at rest, and the
// frames of the swap that fires its line clearer until the board settles.
// Frame times are reported as p50, p95 and worst, with the drawn quads'
// count. Goal: a median under 2.5 ms and a p95 under 4 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "OffscreenPlayer.h"
#include "foundation/SetTimeout.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/BoardGrid.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/rules/ClickOnACase.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/view/Match3BoardScene.h"
#include "match3/view/Match3PieceView.h"
#include "platform/AudioBackend.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Input.h"
#include "platform/ui/UiSystem.h"

namespace {

using Clock = std::chrono::steady_clock;

// Builds the fixture level on an offscreen player and runs it until it can be played. The board,
// controller and timer state behind it is static, so two of these must not be alive at once; the
// destructor puts that state back for the next one.
struct DrawnLevel {
    DrawnLevel() {
        platform::setAudio(&audio);
        ModelPartieMatch3::ResetToDefaults();
        // With no player there is nothing to build on. built stays false, and the benchmarks test
        // ready() before they look at built.
        if (!p.started) return;
        SetTimeout::ResetForTesting();
        SetTimeout::Install(p.engine);
        p.player.backend().resize(768, 1024);
        p.player.frame(1.0 / 60);
        built = Match3BoardScene::Build(p.engine, 3);
        if (built) Match3BoardScene::OpenPlay();
        // Stops at the first settled frame, or after 240 frames (4 s at 60 a second) at the
        // latest.
        for (int k = 0; k < 240 && !settled(); ++k) frame();
    }
    ~DrawnLevel() {
        // The roots go while the engine and the static board state still exist; a name that is not
        // found is skipped.
        for (const char* r : {"Match3", "Canvas", "Canvas x2", "Main Camera"})
            if (platform::GameObject* o = p.engine.find(r)) p.engine.destroyImmediate(o);
        BoardState::ResetAtScreenStart();
        ControllerM3::ResetForTesting();
        ModelPartieMatch3::ResetToDefaults();
        SetTimeout::ResetForTesting();
        // audio is a member and dies after this body, so the global pointer to it is dropped
        // first.
        platform::setAudio(nullptr);
    }
    // One frame stepped and drawn, in microseconds.
    double frame() {
        const auto t0 = Clock::now();
        p.player.frame(1.0 / 60);
        return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    }
    // Presses and releases at the screen point of the cell's piece, with a frame after each so
    // that the two are handled in separate frames. The times of these frames are thrown away.
    void touch(int i, int j) {
        auto* v = dynamic_cast<Match3PieceView*>(BoardState::Cases()->at(i, j).MyGo.get());
        if (!v || !v->object()) return;
        const auto at = platform::ui::Input::screenPointOf(*v->object());
        platform::ui::Input::pointerDown(at);
        frame();
        platform::ui::Input::pointerUp(at);
        frame();
    }
    static bool settled() {
        return BoardState::bCanAct && !ClickOnACase::HasMoved && !ControllerM3::InPause && ControllerM3::BeginningOver() &&
               BoardState::Actualdelaibeforenextaction <= -0.05f;
    }

    // Members die in reverse order: the player and its engine go before the audio backend they may
    // still use, and the log capture goes last.
    platform::ScopedLogCapture quietLog;
    platform::NullAudioBackend audio;
    OffscreenPlayer p{true};
    bool built = false;
};

// Takes the samples by value, so the sort leaves the caller's order alone.
void percentiles(benchmark::State& state, std::vector<double> us) {
    if (us.empty()) return;
    std::sort(us.begin(), us.end());
    // The index is cut down to a whole number and kept inside the vector: with 300 samples p50
    // reads us[150] and p95 reads us[285].
    auto at = [&](double q) { return us[std::min(us.size() - 1, static_cast<std::size_t>(q * static_cast<double>(us.size())))]; };
    state.counters["p50_us"] = at(0.50);
    state.counters["p95_us"] = at(0.95);
    state.counters["worst_us"] = us.back();
    state.counters["frames"] = static_cast<double>(us.size());
}

void BM_level_drawn_idle_frame(benchmark::State& state) {
    DrawnLevel level;
    if (!level.p.ready(state)) return;
    if (!level.built) {
        state.SkipWithError("the fixture level was not built");
        return;
    }
    std::vector<double> us;
    for (auto _ : state) us.push_back(level.frame());
    percentiles(state, us);
    state.counters["quads"] = static_cast<double>(platform::ui::UiSystem::of(level.p.engine).drawList().size());
    // Of the frame's draws, those put back from the kept layer.
    state.counters["kept_draws"] = level.p.player.renderer().lastFrame().keptDraws;
    state.counters["draws"] = level.p.player.renderer().lastFrame().drawCalls;
}

void BM_level_drawn_cascade(benchmark::State& state) {
    std::vector<double> us;
    // Each iteration plays the swap on a freshly built level, and the samples of all the runs go
    // into one set of percentiles.
    for (auto _ : state) {
        state.PauseTiming();
        DrawnLevel level;
        if (!level.p.ready(state)) return;
        if (!level.built) {
            state.SkipWithError("the fixture level was not built");
            return;
        }
        state.ResumeTiming();
        level.touch(4, 2);
        level.touch(5, 2);
        for (int n = 0; n < 60 * 10; ++n) {
            us.push_back(level.frame());
            // The first frames are kept whatever settled() says, so a board that still reads as
            // settled just after the taps does not end the run.
            if (n > 30 && DrawnLevel::settled()) break;
        }
    }
    percentiles(state, us);
}

}  // namespace

BENCHMARK(BM_level_drawn_idle_frame)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_level_drawn_cascade)->Iterations(3)->Unit(benchmark::kMillisecond);
