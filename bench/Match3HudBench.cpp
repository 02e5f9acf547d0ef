// The level screen with its whole HUD, headless on the hand-driven clock (no
// drawing): an idle frame of a settled 9 x 9 board with every HUD cycle
// running; the worst frame of a two-colour-bomb detonation with its cascades
// and refill; the level-won text and the chase lights round the board; and
// the throughput of a whole scripted level on the headless board (simulated
// seconds per wall second; goal: a 20-move level in under a second of wall
// time). Frame times are reported as p50, p95 and p99 with the counts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/LocaleParser.h"
#include "app/TextesHorsLigne.h"
#include "foundation/SetTimeout.h"
#include "match3/model/ModelChampisM3.h"
#include "match3/model/ModelItemM3.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/model/ModelViesM3.h"
#include "match3/rules/BoardGrid.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/rules/ClickOnACase.h"
#include "match3/rules/RecordingPieceView.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/CreationTableau.h"
#include "match3/runtime/HeadlessLevel.h"
#include "match3/view/FondVitre.h"
#include "match3/view/Match3BoardScene.h"
#include "match3/view/Match3Scene.h"
#include "match3/view/Match3ViewElements.h"
#include "match3/view/MessageDansVitre.h"
#include "match3/view/UITexts.h"
#include "net/ModelJoueur.h"
#include "platform/AudioBackend.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/tween/TweenEngine.h"

namespace {

using Clock = std::chrono::steady_clock;

// Rows of codes for a 9 x 9 board with no line and no square.
std::vector<std::string> rangs() {
    // Even rows run 2 3 4 5 2 ... and odd rows 4 5 2 3 4 ..., so a cell differs from its
    // neighbours on all four sides.
    std::vector<std::string> rows;
    for (int i = 0; i < 9; ++i) {
        std::string r;
        for (int j = 0; j < 9; ++j) r += (j ? " 1" : "1") + std::to_string(2 + ((i % 2) * 2 + j) % 4) + "1";
        rows.push_back(r);
    }
    return rows;
}

// A 9 x 9 board (pink cells or not) with no line and no square.
std::vector<ItemRef> plan(int side, bool pink) {
    // The same colouring as rangs(), but as items in row order, the form ModelPartieMatch3::plan
    // takes. For a pink cell only the first digit of the code changes: 121 becomes 221.
    std::vector<ItemRef> p;
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j)
            p.push_back(ModelItemM3::MakeFromCode(std::string(pink ? "2" : "1") +
                                                  std::to_string(2 + ((i % 2) * 2 + j) % 4) + "1"));
    return p;
}

// The whole level screen on a bare engine, the board built and in play.
struct HudRig {
    // Leaves the screen built, unpaused and three simulated seconds into play. The models set here
    // are static, so one rig must be gone before the next is made.
    explicit HudRig(bool pink = false) {
        SetTimeout::ResetForTesting();
        engine = std::make_unique<platform::Engine>();
        SetTimeout::Install(*engine);
        platform::setAudio(&audio);
        // The texts are loaded before the scene is built, so the HUD has them from its first
        // frame.
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
        // The reset comes before the assignments below, which it would otherwise undo.
        ModelPartieMatch3::ResetToDefaults();
        ModelPartieMatch3::niveau = 3;
        ModelPartieMatch3::round = 1;
        ModelPartieMatch3::SetMove(1000);
        ModelPartieMatch3::bonus_multiplicateur = 1;
        ModelViesM3::max = 5;
        ModelViesM3::SetDispo(3);
        ModelJoueur::NbGems = 120;
        ModelChampisM3::actif = true;
        if (pink) {
            // Seeded before the scene is built, so that each run draws the same random pieces.
            ModelPartieMatch3::SeedRandom(42);
            Match3Scene::Build(*engine);
            engine->runFor(1, HeadlessLevel::Frame);
            // The size and plan are replaced only after the scene has run for a second, and before
            // InitializeM3() is called to build the board from them.
            ModelPartieMatch3::lignes = ModelPartieMatch3::colonnes = 9;
            ModelPartieMatch3::plan = plan(9, true);
            CreationTableau::Instance()->InitializeM3();
        } else {
            // The fixture level on the screen, its moves ending as the screen's do.
            Match3BoardScene::Build(*engine, 42, rangs());
            // Set again after Build, so that the 1000 moves hold whatever count the fixture level
            // brought with it.
            ModelPartieMatch3::SetMove(1000);
        }
        // The flags are forced to the state of a level in play; settled() could not become true
        // while InPause stayed set.
        ControllerM3::AnimLancementEnCours = false;
        ControllerM3::InPause = false;
        FondVitre::NoLevels = false;
        MessageDansVitre::DontShowTexte = false;
        if (ControllerM3::MyElements) {
            ControllerM3::MyElements->UpdateElements();
            ControllerM3::MyElements->EnableBoutons();
        }
        UITexts::HaveToUpdate = true;
        engine->runFor(3, HeadlessLevel::Frame);
    }
    // The order matters: scene objects first, while the engine and board state are there, then the
    // static models, then the audio pointer, then the engine. The timers are reset last, once the
    // engine they were installed on is gone.
    ~HudRig() {
        for (const char* r : {"Match3", "Canvas", "Canvas x2", "Main Camera"})
            if (platform::GameObject* o = engine->find(r)) engine->destroyImmediate(o);
        BoardState::ResetAtScreenStart();
        ControllerM3::ResetForTesting();
        ModelPartieMatch3::ResetToDefaults();
        ModelViesM3::ResetToDefaults();
        ModelChampisM3::ResetToDefaults();
        UITexts::ResetFlags();
        platform::setAudio(nullptr);
        engine.reset();
        SetTimeout::ResetForTesting();
    }
    // Calls the cell's click handler directly, without the pointer input and without a frame
    // between press and release. A missing board, cell or handler makes it do nothing.
    void tap(int i, int j) {
        BoardGrid* g = BoardState::Cases();
        CaseMatch3* c = g ? g->find(i, j) : nullptr;
        if (ClickOnACase* k = c ? c->clickOnCase.get() : nullptr) {
            k->OnPointerDown();
            k->OnPointerUp();
        }
    }
    // One frame, timed in microseconds.
    double step() {
        const auto t0 = Clock::now();
        engine->step(HeadlessLevel::Frame);
        return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    }
    std::size_t tweens() { return platform::tween::TweenEngine::of(*engine).activeCount(); }

    platform::ScopedLogCapture quietLog;
    platform::NullAudioBackend audio;
    std::unique_ptr<platform::Engine> engine;
    // Reads only static state, so it needs no rig. The delay must be at or below -0.05: one that
    // has just reached zero does not count as settled yet.
    static bool settled() {
        return BoardState::bCanAct && !ClickOnACase::HasMoved && !ControllerM3::InPause &&
               BoardState::Actualdelaibeforenextaction <= -0.05f;
    }
};

void percentiles(benchmark::State& state, std::vector<double> us) {
    if (us.empty()) return;
    std::sort(us.begin(), us.end());
    // With 600 samples p95 reads us[570] and p99 reads us[594], which leaves five slower frames
    // above it. The min keeps the index valid for a q of 1.
    auto at = [&](double q) { return us[std::min(us.size() - 1, static_cast<std::size_t>(q * static_cast<double>(us.size())))]; };
    state.counters["p50_us"] = at(0.50);
    state.counters["p95_us"] = at(0.95);
    state.counters["p99_us"] = at(0.99);
    state.counters["worst_us"] = us.back();
}

void BM_hud_idle_frame(benchmark::State& state) {
    HudRig rig;
    rig.engine->runFor(60, HeadlessLevel::Frame);  // a simulated minute: every cycle has run
    std::vector<double> us;
    // Taken after the warm-up and reported beside objects_after, so objects piling up while the
    // board idles show as a gap between the two.
    const std::size_t objets = rig.engine->objectCount();
    std::size_t maxTimers = 0;
    for (auto _ : state) {
        us.push_back(rig.step());
        // Sampled after each step, so timers that start and end within one step are not seen.
        maxTimers = std::max(maxTimers, SetTimeout::PendingCount());
    }
    percentiles(state, us);
    state.counters["objects"] = static_cast<double>(objets);
    state.counters["objects_after"] = static_cast<double>(rig.engine->objectCount());
    state.counters["timers_max"] = static_cast<double>(maxTimers);
    state.counters["tweens"] = static_cast<double>(rig.tweens());
}

// Argument 1 swaps two Mega pieces; argument 0 plays a plain line of three for comparison. Frame
// samples are pooled over the runs and the peaks are the highest of any run, while the simulated
// time is an average.
void BM_hud_cascade_two_colour_bombs(benchmark::State& state) {
    std::vector<double> all;
    double peakObjects = 0, peakTweens = 0, peakTimers = 0, untilCanAct = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto rig = std::make_unique<HudRig>();
        if (state.range(0)) {
            BoardState::Cases()->at(4, 4).type(ModelItemM3::Mega);
            BoardState::Cases()->at(4, 5).type(ModelItemM3::Mega);
        } else {
            // Row 5 starts 4 5 2. With [5, 1] made a 4, swapping the 4 at [4, 2] with the 2 at [5,
            // 2] gives 4 4 4.
            BoardState::Cases()->at(5, 1).color(4);
        }
        // Half a simulated second for the changed pieces to be taken in before the measured taps.
        rig->engine->runFor(0.5, HeadlessLevel::Frame);
        state.ResumeTiming();
        if (state.range(0)) {
            rig->tap(4, 4);
            rig->tap(4, 5);
        } else {
            rig->tap(4, 2);
            rig->tap(5, 2);
        }
        int n = 0;
        // At most 1800 frames, 30 simulated seconds; a board still moving then is reported on
        // stderr and its samples are kept.
        for (; n < 60 * 30; ++n) {
            all.push_back(rig->step());
            peakObjects = std::max(peakObjects, static_cast<double>(rig->engine->objectCount()));
            peakTweens = std::max(peakTweens, static_cast<double>(rig->tweens()));
            peakTimers = std::max(peakTimers, static_cast<double>(SetTimeout::PendingCount()));
            // The first frames never end the run, since the board may still read as settled before
            // the swap takes hold.
            if (n > 10 && HudRig::settled()) break;
        }
        // Simulated time, counted in frames of fixed length, so it does not depend on the speed of
        // the machine.
        untilCanAct += n * HeadlessLevel::Frame;
        if (!HudRig::settled()) fprintf(stderr, "the board did not settle in 30 s\n");
        state.PauseTiming();
        // Torn down with the timer paused, so that the rig's destruction is not part of the
        // measured time.
        rig.reset();
        state.ResumeTiming();
    }
    percentiles(state, all);
    const double it = static_cast<double>(state.iterations());
    state.counters["peak_objects"] = peakObjects;
    state.counters["peak_tweens"] = peakTweens;
    state.counters["peak_timers"] = peakTimers;
    state.counters["sim_s_until_input"] = untilCanAct / it;
}

// Besides the frame times, checks what the win leaves behind: objects, tweens and timers are
// counted before it and again after its effects are removed.
void BM_hud_win_text_and_chase_lights(benchmark::State& state) {
    std::vector<double> all;
    double leftObjects = 0, leftTweens = 0, leftTimers = 0, peakObjects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto rig = std::make_unique<HudRig>(true);
        BoardState::CanUpdate = false;
        rig->engine->runFor(0.5, HeadlessLevel::Frame);
        // The baselines are taken once the rig has run on a little, so that only what the win adds
        // shows in the differences.
        const double objets = static_cast<double>(rig->engine->objectCount());
        const double tweens = static_cast<double>(rig->tweens());
        const double timers = static_cast<double>(SetTimeout::PendingCount());
        state.ResumeTiming();
        // The flag goes up before PopCestgg() is called, and comes down again before the effects
        // are destroyed.
        ControllerM3::_isWin = true;
        ControllerM3::PopCestgg();
        // A fixed five simulated seconds, so every run gives 300 samples.
        for (int n = 0; n < 60 * 5; ++n) {
            all.push_back(rig->step());
            peakObjects = std::max(peakObjects, static_cast<double>(rig->engine->objectCount()));
        }
        state.PauseTiming();
        // The next board: the win's effects go.
        ControllerM3::_isWin = false;
        ControllerM3::DestructionBonus();
        // Two more seconds let delayed destructions, tweens and timers run out before the second
        // count.
        rig->engine->runFor(2, HeadlessLevel::Frame);
        // A signed difference: 0 means back to the baseline, and a negative value means that
        // something present before the win has ended since.
        leftObjects += static_cast<double>(rig->engine->objectCount()) - objets;
        leftTweens += static_cast<double>(rig->tweens()) - tweens;
        leftTimers += static_cast<double>(SetTimeout::PendingCount()) - timers;
        rig.reset();
        state.ResumeTiming();
    }
    percentiles(state, all);
    const double it = static_cast<double>(state.iterations());
    state.counters["peak_objects"] = peakObjects;
    state.counters["objects_left"] = leftObjects / it;
    state.counters["tweens_left"] = leftTweens / it;
    state.counters["timers_left"] = leftTimers / it;
}

// A scripted level on the headless board: 20 moves, each the first the move
// analysis offers, each played to its settled end.
void BM_headless_level_throughput(benchmark::State& state) {
    platform::ScopedLogCapture quiet;
    double simulated = 0, wall = 0, levels = 0;
    for (auto _ : state) {
        SetTimeout::ResetForTesting();
        auto engine = std::make_unique<platform::Engine>();
        SetTimeout::Install(*engine);
        {
            // The inner block destroys the level before the engine it refers to is reset below.
            HeadlessLevel level(*engine, 7);
            std::vector<std::string> rows;
            for (int i = 0; i < 9; ++i) {
                std::string r;
                for (int j = 0; j < 9; ++j) r += (j ? " 1" : "1") + std::to_string(2 + ((i % 2) * 2 + j) % 4) + "1";
                rows.push_back(r);
            }
            level.Load(rows, 20, 5);
            // Done after Load, when the cells have their pieces; a cell whose view is of another
            // type, or that has none, is skipped.
            BoardState::Cases()->forEachCell([](CaseMatch3& c) {
                if (auto* v = dynamic_cast<RecordingPieceView*>(c.MyGo.get())) v->quiet = true;
            });
            // The clock starts after Load, so wall time covers play only, not the building of the
            // engine and board.
            const auto t0 = Clock::now();
            const double debut = engine->time().time;
            level.RunFor(1);
            for (int k = 0; k < 20; ++k) {
                // A turn that finds no move still uses up one of the 20, and its six seconds count
                // in both the simulated and the wall time.
                if (!level.PlayAnyMove()) level.RunFor(6);  // a shuffle gives moves again
                level.RunUntilSettled(30);
            }
            wall += std::chrono::duration<double>(Clock::now() - t0).count();
            // Read from the engine's own clock, so the waits for a shuffle and for settling are
            // included.
            simulated += engine->time().time - debut;
            ++levels;
        }
        engine.reset();
        SetTimeout::ResetForTesting();
    }
    // A ratio of the totals, not a mean of each level's ratio: 300 simulated seconds played in 0.5
    // s of wall time give 600.
    state.counters["sim_s_per_wall_s"] = wall > 0 ? simulated / wall : 0;
    state.counters["level_wall_ms"] = levels > 0 ? 1000 * wall / levels : 0;
    state.counters["level_sim_s"] = levels > 0 ? simulated / levels : 0;
}

}  // namespace

// The count is fixed because each iteration is one frame and one sample; 600 of them are enough
// for a p99 that is not simply the worst frame.
BENCHMARK(BM_hud_idle_frame)->Iterations(600)->Unit(benchmark::kMicrosecond);
// Here an iteration is a whole cascade on a new rig, so five already give many frames to rank.
BENCHMARK(BM_hud_cascade_two_colour_bombs)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_hud_win_text_and_chase_lights)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_headless_level_throughput)->Iterations(5)->Unit(benchmark::kMillisecond);
