// A long session: levels played one after the other, every frame drawn
// (unpaced, offscreen), against the local game server in-process; the process's
// resident memory is printed after 5 levels and after the last. Goal: the
// figure after 50 levels within 10 % of the one after 5.
//
// The levels are the server's first level with its plan replaced by one won in
// a single swap (every cell pink but the corner, a line through it), going
// round the sizes the levels use, 5 x 5 to 9 x 9. The boards are seeded, so
// two runs play the same session. ZF_ENDURANCE_LEVELS sets the count. The
// doubled bonus mode's hint, which locks the board, is answered by opening
// the help, as a player does.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "GameServer.h"
#include "OffscreenPlayer.h"
#include "app/AppBoot.h"
#include "app/ScenarioRunner.h"
#include "foundation/SetTimeout.h"
#include "match3/rules/BoardState.h"
#include "match3/view/ClaquezIci.h"
#include "net/Settings.h"
#include "platform/CurlHttpClient.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/PersistentData.h"
#include "platform/tween/TweenEngine.h"

namespace {

namespace fs = std::filesystem;

// The objects of the scene by path of names (without indexes), for the trace.
void countObjects(const platform::GameObject& o, const std::string& path, std::map<std::string, int>& counts) {
    const std::string here = path.empty() ? o.name() : path + "/" + o.name();
    ++counts[here];
    for (std::size_t i = 0; i < o.childCount(); ++i) countObjects(*o.child(i), here, counts);
}

void traceObjects(platform::Engine& engine) {
    std::map<std::string, int> counts;
    for (std::size_t i = 0; i < engine.rootCount(); ++i) countObjects(*engine.root(i), "", counts);
    std::vector<std::pair<int, std::string>> top;
    for (const auto& [path, n] : counts) top.push_back({n, path});
    std::sort(top.rbegin(), top.rend());
    for (std::size_t k = 0; k < top.size() && k < 25; ++k) std::fprintf(stderr, "  %6d %s\n", top[k].first, top[k].second.c_str());
}

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A side x side plan with no ready line or square, all pink but (0, 0), where
// swapping (0, 1) with (1, 1) lines up three along row 0 through the corner.
platform::Json oneSwapPlan(int side) {
    platform::Json plan = platform::Json::array();
    for (int i = 0; i < side; ++i) {
        platform::Json row = platform::Json::array();
        for (int j = 0; j < side; ++j) {
            int colour = 2 + (i + 2 * j) % 4;  // side neighbours always differ, no square
            if (i == 1 && j == 1) colour = 2;   // the piece that completes 2 _ 2 on row 0
            const char cell = (i == 0 && j == 0) ? '1' : '2';
            row.push_back(std::string{cell, static_cast<char>('0' + colour), '1'});
        }
        plan.push_back(row);
    }
    return plan;
}

// Levels 1 .. count + 1, their sides going round 5 .. 9, from the first
// level's fixture.
bool writeLevels(const fs::path& fixtures, int count) {
    std::ifstream in(fixtures / "levels" / "level_1.json");
    const auto first = platform::Json::parse(in, nullptr, false);
    if (!first.is_object()) return false;
    for (int n = 1; n <= count + 1; ++n) {
        const int side = 5 + (n - 1) % 5;
        platform::Json level = first;
        level["niveau"] = n;
        level["ligne"] = side;
        level["colonne"] = side;
        level["plan"] = oneSwapPlan(side);
        std::ofstream out(fixtures / "levels" / ("level_" + std::to_string(n) + ".json"));
        out << platform::toCompactJson(level);
        if (!out) return false;
    }
    return true;
}

const char* kEnterFirstLevel = R"([
 {"do":"seed","value":1},
 {"do":"advance","seconds":12,"dt":0.05},
 {"do":"tap","path":"GameController/goCanvasPopupsPortrait/PopUpDialogue/BoutonClose"},
 {"do":"advance","seconds":2.5},
 {"do":"tap","path":"GameController/goCanvasPopupsPortrait/PopUp_PromoOffer/BoutonRefus"},
 {"do":"advance","seconds":2},
 {"do":"tap","path":"zanfora_view/ui_paysage/Groupe/boutons_new/boutonPlay"},
 {"do":"advance","seconds":1},
 {"do":"tap","path":"GameController/goCanvasPopupsPortrait/PopUpDialogue/Boutons/Bouton1"},
 {"do":"advance","seconds":8}
])";
const char* kWinTheLevel = R"([
 {"do":"play_move","cells":[0,1,1,1],"wait":30,"dt":0.05},
 {"do":"advance","seconds":15}
])";
// The doubled bonus mode's blinking hint locks the board until the help is
// opened: its button, then the help's panels tapped one by one.
const char* kOpenTheHelp = R"([
 {"do":"tap","path":"Canvas/Match3_portrait/Always Show/Fond Mauve (2)/Champignons (1)/Bouton_Info"},
 {"do":"advance","seconds":1.5}
])";
const char* kNextHelpPanel = R"([
 {"do":"tap","path":"Canvas/Match3_portrait/Tuto/ClickOnMePlease"},
 {"do":"advance","seconds":1.5}
])";
const char* kAMoment = R"([{"do":"advance","seconds":0.1}])";
const char* kStartTheNextLevel = R"([
 {"do":"tap","path":"Canvas/Match3_portrait/fx/ParentPlay/Play"},
 {"do":"advance","seconds":1}
])";

void BM_LevelsInARowUnpaced(benchmark::State& state) {
    int levels = 50;
    if (const char* env = std::getenv("ZF_ENDURANCE_LEVELS"); env && std::atoi(env) >= 5) levels = std::atoi(env);
    const fs::path root = fs::temp_directory_path() / ("zf-bench-endurance-" + std::to_string(::getpid()));
    fs::remove_all(root);
    localserver::ServerOptions options;
    options.quiet = true;
    options.dataDir = root / "server";
    options.fixtures = root / "fixtures";
    std::error_code ec;
    fs::create_directories(root, ec);
    fs::copy(ZF_LOCALSERVER_FIXTURES, options.fixtures, fs::copy_options::recursive, ec);
    if (ec || !writeLevels(options.fixtures, levels)) {
        state.SkipWithError("the bench's fixtures could not be written");
        return;
    }
    for (auto _ : state) {
        localserver::GameServer server(options);
        std::string error;
        if (!server.start(&error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        AppBoot::ResetForTesting();
        SetTimeout::ResetForTesting();
        double afterFive = 0, afterAll = 0;
        std::string problem;
        {
            OffscreenPlayer offscreen(true);
            if (!offscreen.ready(state)) break;
            SetTimeout::Install(offscreen.engine);
            auto http = std::make_shared<platform::CurlHttpClient>();
            AppBoot::Options boot;
            boot.serverUrl = server.baseUrl();
            boot.dataDir = (root / "device").string();
            if (!AppBoot::Build(offscreen.engine, boot, http, &error)) problem = error;
            ScenarioRunner runner(offscreen.engine);
            runner.stepper = [&offscreen](double dt) { return offscreen.player.pacedFrame(dt); };
            runner.screenshot = [&offscreen](const std::string& path) {
                offscreen.player.requestScreenshot(path);
                offscreen.player.pacedFrame(1.0 / 60.0);
                return !offscreen.player.screenshotFailed();
            };
            auto play = [&](const char* script, int level) {
                if (!problem.empty()) return;
                const auto problems = runner.RunText(script);
                if (!problems.empty()) problem = "level " + std::to_string(level) + ": " + problems.front();
            };
            // As a player would: the help opened whenever the hint shows.
            auto aideSiIndiquee = [&](int level) {
                if (!ClaquezIci::IsPlaying) return;
                play(kOpenTheHelp, level);
                for (int k = 0; k < 10 && BoardState::PlayingTuto && problem.empty(); ++k) play(kNextHelpPanel, level);
                if (BoardState::PlayingTuto && problem.empty()) problem = "level " + std::to_string(level) + ": the help never closed";
            };
            auto gagner = [&](int level) {
                for (int k = 0; k < 300 && !ScenarioRunner::BoardTakesMoves() && !ClaquezIci::IsPlaying; ++k)
                    play(kAMoment, level);
                aideSiIndiquee(level);
                play(kWinTheLevel, level);
                // The hint came between the board opening and the swap.
                if (!problem.empty() && ClaquezIci::IsPlaying) {
                    problem.clear();
                    aideSiIndiquee(level);
                    play(kWinTheLevel, level);
                }
            };
            play(kEnterFirstLevel, 1);
            for (int level = 1; level <= levels && problem.empty(); ++level) {
                if (level > 1) play(kStartTheNextLevel, level);
                gagner(level);
                if (level == 5) afterFive = residentMegabytes();
                // ZF_ENDURANCE_TRACE=1: what the process holds after each level.
                if (std::getenv("ZF_ENDURANCE_TRACE"))
                    std::fprintf(stderr, "level %d: %.1f MB, %zu objects, %zu textures, %zu tasks, %zu tweens\n", level,
                                 residentMegabytes(), offscreen.engine.objectCount(),
                                 offscreen.player.backend().textureCount(), offscreen.engine.taskCount(),
                                 platform::tween::TweenEngine::of(offscreen.engine).activeCount());
                if (std::getenv("ZF_ENDURANCE_TRACE") && (level == 5 || level == 10)) traceObjects(offscreen.engine);
            }
            afterAll = residentMegabytes();
            // ZF_ENDURANCE_SHOT=FILE: a picture of where a session stopped.
            if (const char* shot = std::getenv("ZF_ENDURANCE_SHOT"); shot && !problem.empty())
                runner.RunText(std::string(R"([{"do":"screenshot","path":")") + shot + "\"}]");
            AppBoot::Shutdown();
        }
        SetTimeout::ResetForTesting();
        server.stop();
        if (!problem.empty()) {
            state.SkipWithError(problem.c_str());
            break;
        }
        std::printf("resident memory: %.1f MB after 5 levels, %.1f MB after %d (%+.1f %%)\n", afterFive, afterAll,
                    levels, 100.0 * (afterAll - afterFive) / afterFive);
        state.counters["rss_after_5_MB"] = afterFive;
        state.counters["rss_after_all_MB"] = afterAll;
        state.counters["growth_pct"] = 100.0 * (afterAll - afterFive) / afterFive;
    }
    AppBoot::ResetForTesting();
    Settings::SetAutoriserHttpLoopback(false);
    platform::PersistentData::resetFolder();
    fs::remove_all(root, ec);
}
BENCHMARK(BM_LevelsInARowUnpaced)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
