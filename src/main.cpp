// The game binary: opens a window (or draws offscreen when there is no display)
// and plays a scene.
//   --scene game|demo|uikit|effects|match3|board|loading|switch|dialog
//                             the scene to play (default game): the game (from launch against its
//                             server), the platform demo, the interface kit's show-case, the effects' show-case
//                             (particles, animator, sound sources), the match-3 screen with a
//                             board of every piece kind, a fixture level on the match-3 screen
//                             played with the mouse (no server), or the shell's loading screen,
//                             screen change and dialog
//   --server URL              the game's server (default: $ZF_URL_BASE, else the built-in site);
//                             plain http for a loopback address only
//   --data-dir DIR            where the game keeps its preferences and download cache
//   --device-profile FILE     what the device service stand-ins answer (JSON)
//   --screenshot PATH         write the frame shown after --after seconds as a PNG, then stop
//   --after SECONDS           when to take it (default 1)
//   --seconds SECONDS         stop after that much game time
//   --size WIDTHxHEIGHT       the window or offscreen size (default 768x1024)
//   --offscreen               never open a window
//   --no-sound                play silently
//   --unpaced                 offscreen, step each frame as soon as the previous one is drawn
//                             (long scripted runs) instead of holding it to the real clock
//   --seed N                  seed the levels' random draws (refills, shuffles) and the launch ids, to replay a run
//   --scenario FILE           play the timed script of FILE (see ScenarioRunner) offscreen, then stop;
//                             its problems go to the error output and make the exit code 1
//   -h, --help, --version     what the options do, the version (exit 0)
// Exit codes: 64 for a usage error, 1 for a failed start (or a scenario's problems).
// With no display and no --screenshot, it writes screenshots/zanfora.png beside
// the binary after 2 seconds and says where; in a window, F12 writes
// screenshots/zanfora-N.png there. The README lists the environment it reads.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <fstream>
#include <iterator>
#include <memory>
#include <iostream>
#include <string>

#include "foundation/SetTimeout.h"
#include "match3/runtime/BoardSeed.h"
#include "net/ControllerExternalData.h"
#include "net/GameIdSeed.h"
#include "net/Settings.h"
#include "platform/DemoScene.h"
#include "platform/Engine.h"
#include "platform/DeviceInfo.h"
#include "platform/Log.h"
#include "platform/Player.h"
#include "platform/StopSignals.h"
#include "platform/RenderBackend.h"
#include "platform/SocialSdkStandIn.h"
#include "boot/AppBoot.h"
#include "app/EffectsScene.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/runtime/CreationTableau.h"
#include "match3/view/Match3BoardScene.h"
#include "match3/view/Match3Scene.h"
#include "boot/ScenarioRunner.h"
#include "app/ShellDemo.h"
#include "platform/CurlHttpClient.h"
#include "app/HttpWebView.h"
#include "ui/UiKitScene.h"

namespace {

const char* const kHelp =
    "usage: zanfora [OPTION]...\n"
    "Plays the Zanfora match-3 game in a window, or offscreen when there is no display.\n"
    "\n"
    "  --scene NAME            the scene to play (default game): game (from launch against its server),\n"
    "                          demo (the platform demo), uikit (the interface kit's show-case),\n"
    "                          effects (particles, animator, sound sources), match3 (the level screen\n"
    "                          with a board of every piece kind), board (a fixture level played with\n"
    "                          the mouse, no server), loading, switch or dialog (the shell's loading\n"
    "                          screen, screen change and dialog)\n"
    "  --server URL            the game's server (default: $ZF_URL_BASE, else the built-in site);\n"
    "                          plain http for a loopback address only\n"
    "  --data-dir DIR          where the game keeps its preferences and download cache\n"
    "  --device-profile FILE   what the device service stand-ins answer (JSON)\n"
    "  --screenshot PATH       write the frame shown after --after seconds as a PNG, then stop\n"
    "  --after SECONDS         when to take it (default 1)\n"
    "  --seconds SECONDS       stop after that much game time\n"
    "  --size WIDTHxHEIGHT     the window or offscreen size (default 768x1024, at least 384x480)\n"
    "  --offscreen             never open a window\n"
    "  --no-sound              play silently\n"
    "  --unpaced               offscreen, step each frame as soon as the previous one is drawn\n"
    "                          (long scripted runs) instead of holding it to the real clock\n"
    "  --seed N                seed the levels' random draws (refills, shuffles) and the launch ids,\n"
    "                          to replay a level or a scenario\n"
    "  --scenario FILE         play the timed script of FILE offscreen (see tools/scenarios), then stop;\n"
    "                          its problems go to the error output and make the exit code 1\n"
    "  -h, --help              this text\n"
    "  --version               the game's version\n"
    "\n"
    "With no display and no --screenshot, a picture of the run is written to screenshots/zanfora.png\n"
    "beside the binary after 2 seconds; in a window, F12 writes screenshots/zanfora-N.png there.\n"
    "Closing the window, SIGINT or SIGTERM first sends the level's last save (2 s at most).\n"
    "Exit codes: 0 done, 1 a failed start or a scenario with problems, 2 a screenshot not written,\n"
    "64 a usage error.\n";

// Under this window size the screens' texts get too small to read and their
// layouts no longer hold; the window cannot be dragged smaller.
constexpr int kLargeurMin = 384;
constexpr int kHauteurMin = 480;

int usage(const std::string& problem) {
    std::cerr << "zanfora: " << problem << "\n"
              << "usage: zanfora [--scene NAME] [--server URL] [--data-dir DIR] [--device-profile FILE]\n"
              << "               [--screenshot PATH [--after SECONDS]] [--seconds SECONDS] [--size WIDTHxHEIGHT]\n"
              << "               [--offscreen] [--no-sound] [--unpaced] [--seed N] [--scenario FILE] [--help] [--version]\n"
              << "Try 'zanfora --help' for what each option does.\n";
    return 64;
}

// A start that failed for a reason other than the command line.
int failedStart(const std::string& why) {
    std::cerr << "zanfora: " << why << "\n";
    return 1;
}

bool parseSeconds(const char* text, double& out) {
    char* end = nullptr;
    double v = std::strtod(text, &end);
    if (end == text || *end != '\0' || !(v >= 0) || v > 86400) return false;
    out = v;
    return true;
}

}  // namespace

namespace {

// The match-3 screen with a board of every piece kind, blocks, ice, prisons and both jellies.
void showMatch3(platform::Engine& engine) {
    Match3Scene::Build(engine);
    const char* rows[] = {"221 231 241 251 261 211 221 231 241", "212 213 222 223 232 233 242 243 252",
                          "253 262 263 111 112 113 114 124 134", "521 531 600 600 121 131 541 551 561",
                          "321 331 341 421 431 441 351 451 361", "241 251 261 221 231 241 251 261 221",
                          "521 521 531 531 221 221 231 231 241", "121 131 141 600 151 161 121 131 141",
                          "111 121 131 141 151 161 111 121 131"};
    std::vector<ItemRef> plan;
    for (const char* row : rows) {
        std::istringstream in(row);
        std::string code;
        while (in >> code) plan.push_back(ModelItemM3::MakeFromCode(code));
    }
    ModelPartieMatch3::lignes = 9;
    ModelPartieMatch3::colonnes = 9;
    ModelPartieMatch3::plan = plan;
    if (auto* tableau = CreationTableau::Instance()) tableau->InitializeM3();
}

}  // namespace

int main(int argc, char** argv) {
    platform::PlayerOptions options;
    options.render.minWidth = kLargeurMin;
    options.render.minHeight = kHauteurMin;
    std::string scene = "game";
    bool afterGiven = false;
    std::string scenario;
    AppBoot::Options boot;
    if (const char* env = std::getenv("ZF_URL_BASE"); env && *env) boot.serverUrl = env;
    options.screenshotAfter = 1.0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--help" || a == "-h") {
            std::cout << kHelp;
            return 0;
        } else if (a == "--version") {
            std::cout << "zanfora " << platform::DeviceInfo{}.appVersion << " (client version "
                      << ControllerExternalData::VERSION_CLIENT << ")\n";
            return 0;
        } else if (a == "--scene") {
            const char* v = value();
            if (!v) return usage("--scene needs a name");
            scene = v;
        } else if (a == "--screenshot") {
            const char* v = value();
            if (!v || !*v) return usage("--screenshot needs a path");
            options.screenshotPath = v;
        } else if (a == "--after") {
            const char* v = value();
            if (!v || !parseSeconds(v, options.screenshotAfter)) return usage("--after needs seconds");
            afterGiven = true;
        } else if (a == "--seconds") {
            const char* v = value();
            if (!v || !parseSeconds(v, options.runSeconds)) return usage("--seconds needs seconds");
        } else if (a == "--size") {
            const char* v = value();
            int w = 0, h = 0;
            if (!v || std::sscanf(v, "%dx%d", &w, &h) != 2 || w > 8192 || h > 8192)
                return usage("--size needs WIDTHxHEIGHT");
            if (w < kLargeurMin || h < kHauteurMin)
                return usage("--size needs at least " + std::to_string(kLargeurMin) + "x" + std::to_string(kHauteurMin));
            options.render.width = w;
            options.render.height = h;
        } else if (a == "--server") {
            const char* v = value();
            if (!v || !*v) return usage("--server needs a URL");
            boot.serverUrl = v;
        } else if (a == "--data-dir") {
            const char* v = value();
            if (!v || !*v) return usage("--data-dir needs a folder");
            boot.dataDir = v;
        } else if (a == "--device-profile") {
            const char* v = value();
            if (!v || !*v) return usage("--device-profile needs a file");
            boot.deviceProfile = v;
        } else if (a == "--offscreen") {
            options.render.forceOffscreen = true;
        } else if (a == "--scenario") {
            const char* v = value();
            if (!v || !*v) return usage("--scenario needs a file");
            scenario = v;
        } else if (a == "--seed") {
            const char* v = value();
            char* end = nullptr;
            const unsigned long long n = v ? std::strtoull(v, &end, 10) : 0;
            if (!v || !*v || *end || *v == '-') return usage("--seed needs a whole number");
            BoardSeed::Seed(n);
            GameIdSeed::Seed(n);
        } else if (a == "--no-sound") {
            options.sound = false;
        } else if (a == "--unpaced") {
            options.unpaced = true;
        } else {
            return usage("unknown argument " + a);
        }
    }
    if (scene != "game" && scene != "demo" && scene != "uikit" && scene != "effects" && scene != "match3" && scene != "board" &&
        scene != "loading" &&
        scene != "switch" && scene != "dialog")
        return usage("unknown scene " + scene + " (known: game, demo, uikit, effects, match3, board, loading, switch, dialog)");

    namespace fs = std::filesystem;
    fs::path exeDir = fs::path(argv[0]).parent_path();
    options.screenshotFolder = (exeDir / "screenshots").string();
    std::string script;
    if (!scenario.empty()) {
        std::ifstream in(scenario, std::ios::binary);
        if (!in) return failedStart("cannot read " + scenario);
        script.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        options.render.forceOffscreen = true;
    }
    bool headless = options.render.forceOffscreen || !platform::displayAvailable();
    if (scenario.empty() && headless && options.screenshotPath.empty() && options.runSeconds <= 0) {
        // Nobody can see an offscreen run: leave a picture of it instead.
        options.screenshotPath = (exeDir / "screenshots" / "zanfora.png").string();
        if (!afterGiven) options.screenshotAfter = 2.0;
    }

    // The server deciphers with the same alphabets: a broken pair cannot talk to it.
    if (!Settings::VerifierAuDemarrage()) return 1;

    // A stop signal ends the run as the window's close does: the level's save goes first.
    platform::StopSignals::Install();
    options.stopRequested = &platform::StopSignals::Requested;
    platform::Engine engine;
    SetTimeout::Install(engine);
    platform::Player player(engine, options);
    std::string error;
    if (!player.start(&error)) return failedStart(error);
    // One transport for the exchange, the downloads and the error reports.
    auto http = std::make_shared<platform::CurlHttpClient>();
    if (scene == "game") {
        boot.storeAsksInWindow = !headless;
        // Someone at the window answers the social stand-in's dialogs.
        platform::SocialSdkStandIn::SetInteractive(!headless);
        if (!AppBoot::Build(engine, boot, http, &error)) return failedStart(error);
    } else if (scene == "uikit")
        UiKitScene::build(engine);
    else if (scene == "effects")
        EffectsScene::build(engine);
    else if (scene == "match3")
        showMatch3(engine);
    else if (scene == "board") {
        if (!Match3BoardScene::Build(engine)) return failedStart("the board level could not be built");
        Match3BoardScene::OpenPlay();
    }
    else {
        if (scene == "loading" || scene == "switch" || scene == "dialog") AppBoot::RegisterScenes(engine);
        if (!ShellDemo::build(engine, scene)) platform::DemoScene::build(engine);
    }
    // Web pages: the desktop view fetches them through the same transport.
    if (scene != "game") platform::installHttpPolling(engine, http);
    platform::WebView::SetFactory([http] { return std::make_unique<HttpWebView>(http); });
    if (!scenario.empty()) {
        ScenarioRunner runner(engine);
        // Unpaced, the frames still keep to the real clock while a request is
        // out, so the long waits run fast but the server's replies come at
        // the game time they would in play.
        runner.stepper = [&player, http](double dt) { return player.pacedFrame(dt, http->inFlight() > 0); };
        runner.screenshot = [&player](const std::string& path) {
            player.requestScreenshot(path);
            player.pacedFrame(1.0 / 60.0);
            return !player.screenshotFailed();
        };
        auto problems = runner.RunText(script);
        if (runner.stopped() && player.quitNoticed()) {
            player.finishQuit();
            problems.push_back("stopped before its end: the game was asked to quit");
        }
        for (const auto& p : problems) std::cerr << "zanfora: scenario " << p << "\n";
        return problems.empty() ? 0 : 1;
    }
    int code = player.run();
    if (!player.lastScreenshot().empty()) std::cout << "Screenshot written to " << player.lastScreenshot() << std::endl;
    return code;
}
