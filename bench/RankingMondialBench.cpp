// The world ranking page with a hundred rows: the rows made, filled and laid
// out, then the frame drawn offscreen with the software renderer. Goal: under
// one frame (16 ms). Arg 0 refills rows already made (the same count), arg 1
// makes them all again (the count changed).
#include <benchmark/benchmark.h>

#include <string>

#include "OffscreenPlayer.h"
#include "app/LocaleParser.h"
#include "app/TextesHorsLigne.h"
#include "foundation/SetTimeout.h"
#include "net/ModelJoueur.h"
#include "platform/Json.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "social/FacebookController.h"
#include "social/ModelRanking.h"
#include "social/RankingMondial.h"
#include "ui/SceneBuilding.h"

namespace {

void remplir(int n, int decalage) {
    // The list is rebuilt from empty. decalage lowers every cup by the same amount, so a refill
    // brings new values in the same order: row 0 has 9000 at first and 8999 on turn 1.
    ModelRanking::concours.clear();
    for (int k = 0; k < n; ++k) {
        const std::string idfb = std::to_string(3000000000LL + k);
        const platform::Json j = {{"idj", 100 + k},       {"rank", k + 1},        {"idfb", idfb},
                                  {"cup", 9000 - k - decalage}, {"couleur", k == 0 ? "or" : k == 40 ? "bleu" : ""}};
        ModelRanking::concours.emplace_back(&j);
    }
}

void BM_RankingMondial100(benchmark::State& state) {
    OffscreenPlayer p;
    if (!p.ready(state)) return;
    SetTimeout::ResetForTesting();
    SetTimeout::Install(p.engine);
    FacebookController::ResetForTesting();
    LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
    for (int k = 0; k < 100; ++k) {
        // The same ids as in remplir(), so each row has a known profile. The LL is needed because
        // 3000000000 does not fit a 32-bit int.
        const std::string idfb = std::to_string(3000000000LL + k);
        FacebookController::_FriendsDatas[idfb] =
            std::make_shared<AmiFB>(idfb, "Player Number " + std::to_string(k), "", "", false, false);
    }
    // Matches row 40 of remplir(), whose idj is 100 + 40 and whose colour is "bleu".
    ModelJoueur::IDJoueur = 140;
    platform::GameObject* ecran = p.engine.createObject("Ecran");
    ecran->addComponent<platform::ui::Canvas>();
    RankingMondial* page = RankingMondial::Build(*SceneBuilding::rect(ecran, "Page", {600, 840}, {}));
    // A first fill outside the loop, so that arg 0 finds 100 rows already made on its first turn.
    remplir(100, 0);
    page->UpdateContent();
    p.player.frame(1.0 / 60);
    const bool recreer = state.range(0) == 1;
    int tour = 0;
    for (auto _ : state) {
        ++tour;
        // With arg 1 odd turns have 99 rows and even ones 100, so the count differs from the
        // previous turn every time.
        remplir(recreer && tour % 2 ? 99 : 100, tour);
        page->isInit = false;
        page->UpdateContent();
        p.player.frame(1.0 / 60);
        // The paced frame() above does not draw by itself, so the drawing is asked for here.
        p.player.renderer().draw(platform::ui::UiSystem::of(p.engine));
        p.player.backend().endFrame();
    }
    // The page lets go of its rows while the engine is alive. The rest is static and would
    // otherwise reach the run with the other arg.
    page->Clear();
    ModelRanking::Reset();
    FacebookController::ResetForTesting();
    SetTimeout::ResetForTesting();
    LocaleParser::SetLocale({}, "");
}
BENCHMARK(BM_RankingMondial100)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
