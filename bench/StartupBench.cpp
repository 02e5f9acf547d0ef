// Launch to the home screen against the local game server, in-process: the
// game's boot, a real HTTP client on loopback, and a clock that steps a frame
// as soon as the previous one is computed. Goal: under 300 ms a launch.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "GameServer.h"
#include "boot/AppBoot.h"
#include "app/GameController.h"
#include "boot/Vues.h"
#include "foundation/SetTimeout.h"
#include "net/Settings.h"
#include "platform/CurlHttpClient.h"
#include "platform/Engine.h"
#include "platform/PersistentData.h"

namespace {

bool surHome() {
    return GameController::_vueActuelleId == Scenes::Home && GameController::_appReady && HomeView::Instance &&
           !GameController::changingView;
}

// One launch on the device folder; false when the home screen is not reached
// within 60 s of game time.
bool lancement(const std::string& url, const std::string& dossier) {
    AppBoot::ResetForTesting();
    SetTimeout::ResetForTesting();
    bool ok = false;
    {
        platform::Engine engine;
        SetTimeout::Install(engine);
        auto http = std::make_shared<platform::CurlHttpClient>();
        AppBoot::Options o;
        o.serverUrl = url;
        o.dataDir = dossier;
        if (AppBoot::Build(engine, o, http, nullptr)) {
            for (int i = 0; i < 3600 && !(ok = surHome()); ++i) {
                if (http->inFlight() > 0) http->waitForActivity(1);
                engine.step(1.0 / 60.0);
            }
        }
        AppBoot::Shutdown();
    }
    SetTimeout::ResetForTesting();
    return ok;
}

void BM_LaunchToHome(benchmark::State& state) {
    const auto racine = std::filesystem::temp_directory_path() / ("zf-bench-startup-" + std::to_string(::getpid()));
    std::filesystem::remove_all(racine);
    localserver::ServerOptions options;
    options.quiet = true;
    options.dataDir = racine / "server";
    localserver::GameServer server(options);
    std::string error;
    if (!server.start(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The first launch makes the account; the measured ones are returning players.
    if (!lancement(server.baseUrl(), (racine / "device").string())) state.SkipWithError("no home screen");
    for (auto _ : state)
        if (!lancement(server.baseUrl(), (racine / "device").string())) state.SkipWithError("no home screen");
    server.stop();
    AppBoot::ResetForTesting();
    Settings::SetAutoriserHttpLoopback(false);
    platform::PersistentData::resetFolder();
    std::error_code ec;
    std::filesystem::remove_all(racine, ec);
}
BENCHMARK(BM_LaunchToHome)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
