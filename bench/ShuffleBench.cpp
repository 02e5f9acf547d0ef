// The idle hint and the shuffle on a 9 x 9 board: one hint call (snapshot,
// move list, choice of the best swap) on a board with many candidate swaps,
// and the frame in which all 81 shuffled pieces land. Null views, no sound.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/SetTimeout.h"
#include "match3/rules/BoardGrid.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/rules/RecordingPieceView.h"
#include "match3/rules/UtilM3.h"
#include "match3/runtime/HeadlessLevel.h"
#include "match3/runtime/Shuffle.h"
#include "platform/Engine.h"

namespace {

// A 9 x 9 board with no line and 38 swaps that make one.
std::vector<std::string> manyCandidates() {
    const char* colours[] = {"343345234", "225332545", "453244324", "254342552", "542354535",
                             "424435342", "525335323", "234224245", "323343344"};
    std::vector<std::string> rows;
    for (const char* line : colours) {
        std::string r;
        for (int j = 0; line[j]; ++j) {
            if (j) r += ' ';
            r += std::string("1") + line[j] + "1";
        }
        rows.push_back(r);
    }
    return rows;
}

struct Rig {
    Rig() {
        SetTimeout::ResetForTesting();
        Shuffle::Reset();
        engine = std::make_unique<platform::Engine>();
        SetTimeout::Install(*engine);
        level = std::make_unique<HeadlessLevel>(*engine, 42);
        level->Load(manyCandidates(), 1000000, 5);
        BoardState::Cases()->forEachCell([](CaseMatch3& c) {
            if (auto* v = dynamic_cast<RecordingPieceView*>(c.MyGo.get())) v->quiet = true;
        });
        level->RunFor(1.0);
    }
    ~Rig() {
        level.reset();
        engine.reset();
        Shuffle::Reset();
        SetTimeout::ResetForTesting();
    }
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<HeadlessLevel> level;
};

void hint_call(benchmark::State& state) {
    Rig rig;
    Shuffle::DesactiveAideContextuelle = true;  // the choice, not the nudge
    Shuffle::PropositionGestion();
    if (!UtilM3::getPropositon(Shuffle::MyArray)) state.SkipWithError("the board has no candidate swap");
    for (auto _ : state) Shuffle::PropositionGestion();
    Shuffle::DesactiveAideContextuelle = false;
}
BENCHMARK(hint_call);

void shuffle_landing(benchmark::State& state) {
    Rig rig;
    for (auto _ : state) {
        state.PauseTiming();
        Shuffle::CopyMyArrayOfCasesInMyArray();
        UtilM3::lignes = Shuffle::MyArray.rows();
        UtilM3::colonnes = Shuffle::MyArray.cols();
        Shuffle::gestionShuffle(UtilM3::CalculShuffle(Shuffle::MyArray));
        rig.level->RunFor(0.79);
        state.ResumeTiming();
        rig.level->Step(0.02);  // every piece lands in this frame
        state.PauseTiming();
        rig.level->RunUntilSettled(30);
        state.ResumeTiming();
    }
}
// Each landing needs a whole shuffle set up around it: a fixed count keeps the run short.
BENCHMARK(shuffle_landing)->Iterations(200);

}  // namespace
