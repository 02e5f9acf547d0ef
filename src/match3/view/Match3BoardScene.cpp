/*
 * Sets up a playable board from text codes, without a server. Build creates the scene, steps it
 * one frame, fills the ModelPartieMatch3 statics and then has CreationTableau build the board from
 * them. Both random generators are seeded from the same seed, so that a run can be repeated.
 */
#include "match3/view/Match3BoardScene.h"

#include <sstream>

#include "match3/model/ModelPartieMatch3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/CreationTableau.h"
#include "match3/view/Match3Scene.h"
#include "platform/Engine.h"
#include "platform/Random.h"

const std::vector<std::string>& Match3BoardScene::Rows() {
    static const std::vector<std::string> rows{
        "121 141 161 131 151 121 141 161 131", "131 151 121 141 161 131 151 121 141",
        "141 161 131 151 600 141 161 131 151", "151 121 141 161 131 151 121 141 161",
        "161 162 151 121 141 161 131 600 121", "121 141 161 131 151 121 141 161 131",
        "131 151 121 141 161 131 151 121 141", "141 161 131 151 121 141 161 131 151",
        "151 121 141 161 131 151 121 141 161"};
    return rows;
}

bool Match3BoardScene::Build(platform::Engine& engine, std::uint64_t seed) { return Build(engine, seed, Rows()); }

bool Match3BoardScene::Build(platform::Engine& engine, std::uint64_t seed, const std::vector<std::string>& rows) {
    // Leaves the engine untouched, and keeps the column count below from dividing by zero.
    if (rows.empty()) return false;
    Match3Scene::Build(engine);
    // The board manager starts and the canvases get their sizes, which the
    // board is fitted to.
    engine.step(1.0 / 60.0);
    CreationTableau* tableau = CreationTableau::Instance();
    if (!tableau) return false;
    std::vector<ItemRef> plan;
    for (const auto& row : rows) {
        std::istringstream in(row);
        std::string code;
        while (in >> code) plan.push_back(ModelItemM3::MakeFromCode(code));
    }
    ModelPartieMatch3::lignes = static_cast<int>(rows.size());
    // The codes are joined into one list, so the rows must be equally long: 81 codes in 9 rows
    // give 9 columns.
    ModelPartieMatch3::colonnes = static_cast<int>(plan.size() / rows.size());
    ModelPartieMatch3::plan = plan;
    ModelPartieMatch3::nbCouleurSky = 5;
    ModelPartieMatch3::pourcChampi = 0;
    ModelPartieMatch3::SetMove(99);
    ModelPartieMatch3::SeedRandom(seed);
    platform::Random::InitState(seed * 7919 + 1);
    // Without this hook InPause would not be cleared here at the end of a move.
    ControllerM3::FinDeSquenceHook = platform::Callback::lambda(tableau, [] { ControllerM3::InPause = false; });
    return tableau->InitializeM3();
}

void Match3BoardScene::OpenPlay() { ControllerM3::FXNbCoupsLancementLevel(); }
