// The game idling on the home screen, offscreen, paced to the real clock
// as `zanfora` plays it with no display: the CPU time it spends per second of
// real time. Goal: under a tenth of a core.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>

#include "boot/AppBoot.h"
#include "OffscreenPlayer.h"
#include "app/GameController.h"
#include "app/PopUpsManager.h"
#include "app/SFXManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellTemplates.h"
#include "boot/Vues.h"
#include "foundation/SetTimeout.h"

namespace {

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void BM_IdleOnHome(benchmark::State& state) {
    GameController::ResetForTesting();
    ScreenLoader::ResetForTesting();
    PopUpsManager::ResetForTesting();
    SFXManager::ResetForTesting();
    OffscreenPlayer p;
    if (!p.ready(state)) return;
    SetTimeout::ResetForTesting();
    SetTimeout::Install(p.engine);
    AppBoot::RegisterScenes(p.engine);
    ShellTemplates::BuildLoadingScene(p.engine);
    p.player.frame(1.0 / 60);
    GameController::InitCanceled = false;
    GameController::AfficherVue(Scenes::Home);
    for (int i = 0; i < 120; ++i) p.player.pacedFrame(1.0 / 60);  // the screen is up and settled
    if (!HomeView::Instance) {
        state.SkipWithError("the home screen did not come up");
        return;
    }
    double cpu = 0, reel = 0;
    for (auto _ : state) {
        const double c0 = cpuSeconds();
        const auto r0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 180; ++i) p.player.pacedFrame(1.0 / 60);  // 3 s of play
        cpu += cpuSeconds() - c0;
        reel += std::chrono::duration<double>(std::chrono::steady_clock::now() - r0).count();
    }
    state.counters["cpu_per_real_second"] = reel > 0 ? cpu / reel : 0;
    GameController::ResetForTesting();
    ScreenLoader::ResetForTesting();
    PopUpsManager::ResetForTesting();
    SetTimeout::ResetForTesting();
}
BENCHMARK(BM_IdleOnHome)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
