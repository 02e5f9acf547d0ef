// One frame of the home screen drawn offscreen with the software renderer:
// the screen at rest with its social button, the mail hint over it, and its
// menu slid out. Goal: under 8 ms a frame (about 2.5, 4 and 6 ms on a quiet
// machine; 12, 25 and 26 ms before the backend spared SDL's tinted blends).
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
#include "home/HomeView.h"
#include "home/ScreenGoingSide.h"
#include "net/ModelJoueur.h"
#include "platform/ui/UiSystem.h"

namespace {

// state.range(0): 0 at rest, 1 with the mail hint, 2 with the menu out; 3 a
// placeholder screen (its background and title only), for comparison.
void BM_HomeFrame(benchmark::State& state) {
    GameController::ResetForTesting();
    ScreenLoader::ResetForTesting();
    PopUpsManager::ResetForTesting();
    SFXManager::ResetForTesting();
    OffscreenPlayer p;
    if (!p.ready(state)) return;
    SetTimeout::ResetForTesting();
    SetTimeout::Install(p.engine);
    LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("fr")), "");
    GameController::_txtLoaded = true;
    ModelJoueur::NewMail = state.range(0) == 1 ? 1 : 0;
    AppBoot::RegisterScenes(p.engine);
    ShellTemplates::BuildLoadingScene(p.engine);
    p.player.frame(1.0 / 60);
    GameController::InitCanceled = false;
    GameController::AfficherVue(state.range(0) == 3 ? Scenes::Cadeaux : Scenes::Home);
    for (int i = 0; i < 240; ++i) p.player.frame(1.0 / 60);  // up, entered and settled
    if (state.range(0) != 3 && (!HomeView::Instance || !HomeView::Instance->EntreeFinie())) {
        state.SkipWithError("the home screen did not come up");
        return;
    }
    if (state.range(0) == 2) {
        ScreenGoingSide::ToggleMenu();
        for (int i = 0; i < 90; ++i) p.player.frame(1.0 / 60);
    }
    // Offscreen play draws nothing unless asked: each frame steps and draws.
    for (auto _ : state) {
        p.player.frame(1.0 / 60);
        p.player.renderer().draw(platform::ui::UiSystem::of(p.engine));
        p.player.backend().endFrame();
    }
    ModelJoueur::NewMail = 0;
    GameController::ResetForTesting();
    ScreenLoader::ResetForTesting();
    PopUpsManager::ResetForTesting();
    SetTimeout::ResetForTesting();
    LocaleParser::SetLocale({}, "");
}
BENCHMARK(BM_HomeFrame)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
