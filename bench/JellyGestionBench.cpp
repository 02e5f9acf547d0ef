// The jelly layer's refresh (tile shapes and corner pieces) on a 9 x 9 board,
// as it runs after every cell explosion: with nothing changed since the last
// one, and with one cell's jelly changed before each (as an explosion does).
#include <benchmark/benchmark.h>

#include <string>

#include "foundation/SetTimeout.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/rules/JellyGestion.h"
#include "match3/rules/RecordingJellyTileView.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"

namespace {

void BM_JellyRefresh9x9(benchmark::State& state) {
    platform::Engine engine;
    platform::Rng rng(3);
    const char* jelly[] = {"1", "2", "5"};
    std::vector<ItemRef> plan;
    for (int k = 0; k < 81; ++k)
        plan.push_back(ModelItemM3::MakeFromCode(std::string(jelly[rng.range(0, 3)]) + std::to_string(rng.range(2, 7)) + "1"));
    BoardState::BuildBoard(9, 9, plan, nullptr);
    auto* layer = platform::GameObject::Create("Jellies")->addComponent<JellyGestion>();
    layer->EmptyJelly = [](int, int, float, float) { return std::make_shared<RecordingJellyTileView>(); };
    layer->InitializeM3();
    int k = 0;
    for (auto _ : state) {
        if (state.range(0)) {
            CaseMatch3& c = BoardState::Cases()->at((k / 9) % 9, k % 9);
            c.JellyType(c.JellyType() == JellyGestion::Pink ? JellyGestion::Green : JellyGestion::Pink);
            k = (k + 10) % 81;
        }
        JellyGestion::UpdateMoiToutCaTuSerasBrave(true);
    }
    JellyGestion::Reset();
    BoardState::DropBoard();
}
BENCHMARK(BM_JellyRefresh9x9)->Arg(0)->Arg(1);

}  // namespace
