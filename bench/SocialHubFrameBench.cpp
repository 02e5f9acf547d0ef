// One frame of the social hub with its three reels turning: stepped only
// (headless play) and stepped then drawn offscreen with the software renderer.
// Goals: under 0.5 ms stepped, under 8 ms drawn (about 0.25 and 5.5 ms on a
// shared machine).
#include <benchmark/benchmark.h>

#include "boot/AppBoot.h"
#include "OffscreenPlayer.h"
#include "app/GameController.h"
#include "app/LocaleParser.h"
#include "app/PopUpsManager.h"
#include "app/SFXManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellTemplates.h"
#include "app/TextesHorsLigne.h"
#include "foundation/SetTimeout.h"
#include "platform/ui/UiSystem.h"
#include "social/ModelSocial.h"
#include "social/RouleauxSpin.h"
#include "social/SocialController.h"
#include "social/SocialView.h"

namespace {

// state.range(0): 0 stepped only, 1 stepped and drawn.
void BM_SocialHubFrame(benchmark::State& state) {
    GameController::ResetForTesting();
    ScreenLoader::ResetForTesting();
    PopUpsManager::ResetForTesting();
    SFXManager::ResetForTesting();
    OffscreenPlayer p;
    if (!p.ready(state)) return;
    SetTimeout::ResetForTesting();
    SetTimeout::Install(p.engine);
    LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
    GameController::_txtLoaded = true;
    ModelSocial::max_jetons = 5;
    ModelSocial::SetNbJetons(3);
    SocialView::graineRouleaux = 1;
    AppBoot::RegisterScenes(p.engine);
    ShellTemplates::BuildLoadingScene(p.engine);
    p.player.frame(1.0 / 60);
    GameController::InitCanceled = false;
    GameController::AfficherVue(Scenes::Social);
    for (int i = 0; i < 120; ++i) p.player.frame(1.0 / 60);
    auto* v = SocialView::Instance;
    if (!v || !v->rouleaux) {
        state.SkipWithError("the hub did not come up");
        return;
    }
    // No stop order: the reels turn for as long as the benchmark runs.
    v->StartRouleaux();
    for (int i = 0; i < 30; ++i) p.player.frame(1.0 / 60);
    const bool dessine = state.range(0) == 1;
    for (auto _ : state) {
        p.player.frame(1.0 / 60);
        if (dessine) {
            p.player.renderer().draw(platform::ui::UiSystem::of(p.engine));
            p.player.backend().endFrame();
        }
    }
    SocialController::Reset();
    SocialView::graineRouleaux.reset();
    ModelSocial::SetNbJetons(0);
    GameController::ResetForTesting();
    ScreenLoader::ResetForTesting();
    PopUpsManager::ResetForTesting();
    SetTimeout::ResetForTesting();
    LocaleParser::SetLocale({}, "");
}
BENCHMARK(BM_SocialHubFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
