// The friends ranking page with a thousand friends, each with an avatar of
// 200 x 200, drawn offscreen with the software renderer. Opening: the page
// filled and scrolled to the player, its first frame drawn (goal: under
// 100 ms). Scrolling: one frame of a drag down the list, the rows that come
// near the view built with their avatars and the ones that leave let go
// (goal: under 8 ms a frame). Both report the resident memory ("rss_mb") and
// the avatars' pictures held ("avatars_mb"); the opening also reports them
// once the ranking closed ("rss_ferme_mb").
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "OffscreenPlayer.h"
#include "app/LocaleParser.h"
#include "app/TextesHorsLigne.h"
#include "foundation/SetTimeout.h"
#include "net/ModelJoueur.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Texture.h"
#include "platform/ui/UiSystem.h"
#include "social/AvatarsCharges.h"
#include "social/FacebookController.h"
#include "social/ModelRanking.h"
#include "social/RankingAmis.h"
#include "ui/SceneBuilding.h"

namespace {

constexpr int kAmis = 1000;

double rssMo() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

// A thousand friends who play, the player 400th, every profile known.
void remplir() {
    FacebookController::ResetForTesting();
    ModelRanking::amis.clear();
    for (int k = 0; k < kAmis; ++k) {
        const std::string idfb = std::to_string(7700000001LL + k);
        const platform::Json j = {{"idj", k == 400 ? 140 : 200000 + k},
                                  {"rank", k + 1},
                                  {"idfb", idfb},
                                  {"cup", 9000 - k},
                                  {"couleur", k == 400 ? "bleu" : k % 7 == 3 ? "gris" : ""},
                                  {"bouton", k % 7 == 3}};
        ModelRanking::amis.emplace_back(&j);
        auto ami = std::make_shared<AmiFB>(idfb, "Friend Number " + std::to_string(k), "", "", false, false);
        FacebookController::_FriendsDatas[idfb] = ami;
    }
}

// The avatars the built rows asked for arrive, as from finished downloads:
// each profile keeps its picture (within the avatars' budget) and its row shows it.
void avatarsArrives(RankingAmis& page) {
    for (auto& slot : page.liste_items) {
        auto* row = slot.get();
        if (!row || !row->amiFB || (row->amiFB->texture && !row->amiFB->texture->destroyed())) continue;
        row->amiFB->texture = platform::ui::Texture::create(200, 200, "avatar-" + row->amiFB->idfb);
        AvatarsCharges::Utilise(*row->amiFB);
        row->ImageLoaded(row->amiFB->texture);
    }
}

struct Banc {
    OffscreenPlayer p{true};
    RankingAmis* page = nullptr;
    platform::GameObject* ecran = nullptr;
    bool ready(benchmark::State& state) {
        if (!p.ready(state)) return false;
        SetTimeout::ResetForTesting();
        SetTimeout::Install(p.engine);
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
        ModelJoueur::IDJoueur = 140;
        ecran = p.engine.createObject("Ecran");
        ecran->addComponent<platform::ui::Canvas>();
        return true;
    }
    void ouvrir() {
        page = RankingAmis::Build(*SceneBuilding::rect(ecran, "Page", {600, 840}, {}));
        page->UpdateContent();
        p.player.frame(1.0 / 60);
    }
    void fermer() {
        page->Clear();
        p.engine.destroy(&page->gameObject());
        page = nullptr;
        AvatarsCharges::ToutLacher();
        p.player.frame(1.0 / 60);
    }
    ~Banc() {
        ModelRanking::Reset();
        FacebookController::ResetForTesting();
        SetTimeout::ResetForTesting();
        LocaleParser::SetLocale({}, "");
    }
};

void BM_RankingAmisOuverture(benchmark::State& state) {
    Banc b;
    if (!b.ready(state)) return;
    double rss = 0, ferme = 0;
    for (auto _ : state) {
        state.PauseTiming();
        remplir();
        state.ResumeTiming();
        b.ouvrir();
        state.PauseTiming();
        avatarsArrives(*b.page);
        b.p.player.frame(1.0 / 60);
        rss = rssMo();
        b.fermer();
        FacebookController::ResetForTesting();
        b.p.player.frame(1.0 / 60);
        ferme = rssMo();
        state.ResumeTiming();
    }
    state.counters["rss_mb"] = rss;
    state.counters["rss_ferme_mb"] = ferme;
}
BENCHMARK(BM_RankingAmisOuverture)->Unit(benchmark::kMillisecond);

void BM_RankingAmisDefilement(benchmark::State& state) {
    Banc b;
    if (!b.ready(state)) return;
    remplir();
    b.ouvrir();
    avatarsArrives(*b.page);
    auto& contenu = *b.page->contentListe;
    const float bas = contenu.sizeDelta().y - 700;
    float y = 0, pas = 23;
    for (auto _ : state) {
        // A steady drag, back and forth along the whole list.
        y += pas;
        if (y > bas || y < 0) pas = -pas, y += 2 * pas;
        contenu.setAnchoredPosition({contenu.anchoredPosition().x, y});
        b.p.player.frame(1.0 / 60);
        state.PauseTiming();
        avatarsArrives(*b.page);
        state.ResumeTiming();
    }
    state.counters["rss_mb"] = rssMo();
    state.counters["avatars_mb"] = static_cast<double>(AvatarsCharges::Octets()) / (1024.0 * 1024.0);
    b.fermer();
}
BENCHMARK(BM_RankingAmisDefilement)->Unit(benchmark::kMillisecond);

}  // namespace
