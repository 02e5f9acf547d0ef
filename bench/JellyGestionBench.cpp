// The jelly layer's refresh (tile shapes and corner pieces) on a 9 x 9 board,
// as it runs after every cell explosion.
#include <benchmark/benchmark.h>

#include <string>

#include "foundation/SetTimeout.h"
#include "match3/rules/BoardState.h"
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
    for (auto _ : state) JellyGestion::UpdateMoiToutCaTuSerasBrave(true);
    JellyGestion::Reset();
    BoardState::DropBoard();
}
BENCHMARK(BM_JellyRefresh9x9);

}  // namespace
