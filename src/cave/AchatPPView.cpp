/*
 * Runs the exchange screen: it creates the offer tiles once, spreads the top bar and the ladder
 * over the canvas, repaints counters and tiles from the models, and launches the gifts of a
 * purchase. Awake registers the view with AchatPPController, PrepareView creates the tiles, and
 * StartView starts the countdown, does the first refresh and schedules a recentring. After that
 * the controller acts on the screen through the AchatPPVue methods. The burst and its cooldown are
 * static, so JouerFX can be called without a pointer to the view.
 */
#include "cave/AchatPPView.h"

#include <algorithm>

#include "app/GameController.h"
#include "app/MusicManager.h"
#include "app/SFXManager.h"
#include "cave/AchatPPController.h"
#include "cave/AchatPPOffre.h"
#include "cave/CaveScenes.h"
#include "cave/KdoFX.h"
#include "cave/ModelCaverne.h"
#include "foundation/ExtensionsMethods.h"
#include "foundation/SetTimeout.h"
#include "net/ModelJoueur.h"
#include "net/ModelTexte.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/ParticleSystem.h"
#include "ui/BoutonBase.h"
#include "ui/SceneBuilding.h"
#include "ui/Timer.h"
#include "ui/Tirelire.h"

using platform::Callback;
using platform::GameObject;
using platform::ui::RectTransform;

namespace {
std::string texteDe(int id) { return ModelTexte::GetTexte(id).value_or(""); }
}  // namespace

void AchatPPView::Awake() {
    ScreenBehaviour<AchatPPView>::Awake();
    AchatPPController::Init(this, lifeToken());
}

void AchatPPView::Update() {
    // The last step may take the delay a little below zero, which JouerFX treats like zero.
    if (DelaiActuelFX > 0) DelaiActuelFX -= static_cast<float>(gameObject().engine().time().deltaTime);
}

// A refused call leaves the cooldown untouched. With the 0.2 s delay, a gift landing 0.1 s after a
// burst began is refused, and so is a later one while the particles still play.
bool AchatPPView::JouerFX() {
    auto* fx = stFxkdopart.get();
    if (!fx || DelaiActuelFX > 0 || fx->isPlaying()) return false;
    fx->Play();
    DelaiActuelFX = TempsEntreFX;
    return true;
}

void AchatPPView::OnDestroy() {
    // Cancels the recentring StartView may still have pending, so it does not run for a screen
    // that is going away.
    SetTimeout::Remove(Callback::bind<&AchatPPView::Recentrer>(this));
    // Cleared only if it still points at this view's particles: another view may have put its own
    // there since, and that one must stay.
    if (stFxkdopart.get() == FkKdoPart.get()) stFxkdopart = nullptr;
    ScreenBehaviour<AchatPPView>::OnDestroy();
}

platform::Task AchatPPView::PrepareView() {
    // A second preparation must not add another six tiles to the ladder.
    if (!isInit) {
        GameObject* parent = ScrollContent ? &ScrollContent->gameObject() : &gameObject();
        for (int i = 0; i < NBOffres; ++i) {
            GameObject* o = CaveScenes::BuildOffre(parent, i);
            auto* offre = o->getComponent<AchatPPOffre>();
            offre->Initialisation(i, parent);
            MesOffres.emplace_back(offre);
        }
        PlacerEchelle();
        isInit = true;
    }
    // Outside the isInit test, so a repeated preparation also reports itself finished.
    IsDone = true;
    Progress = 1;
    co_return;
}

void AchatPPView::StartView() {
    GameController::ChangeBackground(Scenes::AchatPP, 0);
    MusicManager::PlayMusic(MusicManager::MUSIC_CAVERNE);
    PlacerHaut();
    PlacerEchelle();
    if (auto* t = DailyOffer.get()) t->setText(texteDe(2062));
    if (auto* t = NextOffers.get()) t->setText(texteDe(2063));
    if (auto* t = TimerNextOffer.get()) {
        t->modeDecompte = true;
        // The completion first: a ladder already due renews at once.
        t->OnTimerComplete = Callback::bindStatic<&AchatPPController::TimerComplete>();
        t->SetTimeEnd(ModelCaverne::pp_next);
    }
    if (auto* b = BoutonAchatCrowns.get())
        b->AddClickListener(Callback::bindStatic<&AchatPPController::AfficheInfoCouronnes>());
    // From here JouerFX plays this screen's particles, and the reset below stops a delay left by
    // an earlier visit from holding back the first burst.
    stFxkdopart = FkKdoPart.get();
    DelaiActuelFX = 0;
    UpdateView();
    SetTimeout::Add(Callback::bind<&AchatPPView::Recentrer>(this), 0.5f);
}

void AchatPPView::UpdateView() {
    if (auto* t = CountCrown.get()) t->setText(std::to_string(ModelCaverne::couronnes));
    if (auto* t = CountPP.get()) t->setText(std::to_string(ModelCaverne::prize_points));
    if (auto* t = CountTirelire.get()) t->SetTirelire(ModelJoueur::Tirelire);
    // The counters above are already up to date when a bad offer ends the loop; the tiles after it
    // keep their previous look.
    for (auto& o : MesOffres)
        if (auto* offre = o.get(); offre && !offre->UpdateMe()) {
            // Prices that mean nothing: one report, and the refresh stops.
            AchatPPController::SignalerEtatImpossible();
            return;
        }
}

void AchatPPView::ResolutionChanged() {
    PlacerHaut();
    PlacerEchelle();
}

void AchatPPView::PlacerHaut() {
    if (!CanvasMaitre) return;
    const float w = CanvasMaitre->rect().width;
    // Four equal gaps share the width the three blocks leave. At width 720 that is (720 - 200 -
    // 195 - 163) / 4 = 40.5, which puts the blocks at x 60.5, 301 and 504.5 with the centring
    // shift of 20.
    Spacing = (w - TailleFond1 - TailleFond2 - TailleTirelire) * 0.25f;
    auto x = [](platform::Ref<RectTransform>& r, float v) {
        if (auto* t = r.get()) t->setAnchoredPosition({v, t->anchoredPosition().y});
    };
    x(FondPP, Spacing + DecallageCentrage);
    x(TirelireJoueur, 2 * Spacing + TailleFond1 + DecallageCentrage);
    x(FondCrown, 3 * Spacing + TailleFond1 + TailleTirelire + DecallageCentrage);
}

void AchatPPView::PlacerEchelle() {
    if (!CanvasMaitre) return;
    const float h = CanvasMaitre->rect().height;
    // The same sharing, downwards. At height 1280 the gap is (1280 - 285 - 15 - 372 - 30) / 4 =
    // 144.5, so the title goes to y -429.5, the viewport to -589 and the scroll bar to -1105.5.
    const float s = (h - TailleDuHaut - TailleTitreOffre - TailleOffreContent - TailleScrollBarre) * 0.25f;
    SpacingContent = s;
    auto y = [](platform::Ref<RectTransform>& r, float v) {
        if (auto* t = r.get()) t->setAnchoredPosition({t->anchoredPosition().x, v});
    };
    y(TitreOffres, -(TailleDuHaut + s));
    y(ScrollViewport, -(TailleDuHaut + 2 * s + TailleTitreOffre));
    y(ScrollBar, -(TailleDuHaut + 3 * s + TailleTitreOffre + TailleOffreContent));
}

void AchatPPView::DisableBoutons() {
    for (auto& o : MesOffres)
        if (auto* offre = o.get()) offre->DesactiveMonBouton();
    if (auto* b = BoutonAchatCrowns.get()) b->setEnabled(false);
}

void AchatPPView::EnableBoutons() {
    for (auto& o : MesOffres)
        if (auto* offre = o.get()) offre->ActiveMonBouton();
    if (auto* b = BoutonAchatCrowns.get()) b->setEnabled(true);
}

// Unlike UpdateView, this ignores a false from UpdateMe, so it reports nothing and goes on to the
// remaining tiles.
void AchatPPView::Recentrer() {
    for (auto& o : MesOffres)
        if (auto* offre = o.get()) offre->UpdateMe();
    const auto x = AchatPPController::PositionRecentrage();
    // No position from the controller means the ladder stays where it is.
    if (x && ScrollContent) platform::tween::anchorPosX(*ScrollContent, *x, 0.25f);
}

void AchatPPView::LancerKdo(int index, int count) {
    if (index < 0 || static_cast<std::size_t>(index) >= MesOffres.size() || !CanvasMaitre || !TargetFX) return;
    auto* offre = MesOffres[static_cast<std::size_t>(index)].get();
    if (!offre) return;
    SFXManager::PlayFX(SFXManager::SonsSFX::AchatOK);
    GameObject& maitre = CanvasMaitre->gameObject();
    // Worked out once, in the canvas's own space, because the gifts of one shower all fly to the
    // same point.
    const platform::ui::Vec2 destination =
        ExtensionsMethods::GetPosInOtherParent(TargetFX->gameObject(), maitre, 0.5f, 0.5f, 0.5f, 0.5f);
    // A count of zero or less launches nothing, although the purchase sound has already been
    // played.
    for (int k = 0; k < count; ++k) {
        GameObject* s = CaveScenes::BuildKdo(&offre->gameObject());
        auto& rt = RectTransform::of(*s);
        rt.setAnchoredPosition({0, -114.1f});
        // The gift is first placed relative to its offer, then moved under the canvas, the space
        // in which destination is expressed; launching it before this step would mix two
        // coordinate systems.
        s->setParent(&maitre, true);
        s->addComponent<KdoFX>()->Lancer(destination, k, hasard_);
    }
}
