/*
 * Runs the open cave's screen: waking it registers it with the controller and links its header,
 * PrepareView finds the grid, and StartView hides the tiles, lays them out again and reveals them.
 * Grid and header are reached through references tested at each use, so a missing one is skipped.
 * Both animations return at once, and their callbacks come from fixed delays, not from the effects
 * ending.
 */
#include "cave/CadeauxView.h"

#include "app/GameController.h"
#include "app/MusicManager.h"
#include "cave/CadeauxViewElements.h"
#include "cave/CaverneCadeaux.h"
#include "cave/CaverneController.h"
#include "cave/ModelCaverne.h"
#include "net/ModelJoueur.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "ui/BoutonBase.h"
#include "ui/Tirelire.h"

using platform::Callback;
using platform::ui::RectTransform;
namespace tween = platform::tween;

void CadeauxView::Awake() {
    ScreenBehaviour<CadeauxView>::Awake();
    CaverneController::Init(this, lifeToken());
    MyElements = gameObject().getComponent<CadeauxViewElements>();
    if (auto* e = MyElements.get()) e->InitializeLinks();
}

platform::Task CadeauxView::PrepareView() {
    // The search for the grid runs once, but Init below runs at each call.
    if (!isInit) {
        isInit = true;
        CaverneAuxCadeaux = gameObject().getComponentInChildren<CaverneCadeaux>();
    }
    if (auto* c = CaverneAuxCadeaux.get())
        c->Init(Callback::bind<&CadeauxView::AllImageLoaded>(this),
                platform::Delegate<float>::bind<&CadeauxView::AllImageProgress>(this));
    // The tiles show their pictures as they come: the screen does not wait for them.
    IsDone = true;
    // Nothing is awaited; the co_return is what makes this body a coroutine, able to hand back a
    // Task.
    co_return;
}

void CadeauxView::AllImageLoaded() { Progress = 1; }

void CadeauxView::StartView() {
    GameController::ChangeBackground(Scenes::Cadeaux, 0);
    MusicManager::PlayMusic(MusicManager::MUSIC_CAVERNE);
    if (auto* c = CaverneAuxCadeaux.get()) c->_HideCadeaux();
    // The tiles, hidden above, come back only after the grid (0.25 s) and the header (0.26 s) are
    // placed; keep the delays in this order.
    tween::delayedCall(0.25f, Callback::bind<&CadeauxView::reorganiser>(this)).setTarget(this);
    tween::delayedCall(0.26f, Callback::bind<&CadeauxView::elements>(this)).setTarget(this);
    tween::delayedCall(0.27f, Callback::bind<&CadeauxView::montrer>(this)).setTarget(this);
    UpdateView();
}

void CadeauxView::reorganiser() {
    if (auto* c = CaverneAuxCadeaux.get()) c->ReorganiseMesCadeaux();
}
void CadeauxView::elements() {
    if (auto* e = MyElements.get()) e->UpdateElements();
}
void CadeauxView::montrer() {
    if (auto* c = CaverneAuxCadeaux.get()) c->_ShowCadeaux();
}

void CadeauxView::UpdateView() {
    if (auto* c = CaverneAuxCadeaux.get()) c->ReorganiseMesCadeaux();
    if (auto* b = BoutonPP.get()) b->SetClignote(ModelCaverne::bouton_pp == 0);
    if (auto* e = MyElements.get()) {
        e->UpdateTexts();
        e->ReorganizeElements();
    }
}

void CadeauxView::ResolutionChanged() { UpdateView(); }

void CadeauxView::UpdateTirelire() {
    if (auto* e = MyElements.get()) e->UpdateMaTirelire();
}

void CadeauxView::DisableBoutons() {
    for (auto& b : Boutons)
        if (auto* p = b.get()) p->setEnabled(false);
    if (auto* c = CaverneAuxCadeaux.get()) c->DisableAllBoutonsInCadeaux();
}

void CadeauxView::EnableBoutons() {
    // No earlier state is restored: every live button of the list ends enabled.
    for (auto& b : Boutons)
        if (auto* p = b.get()) p->setEnabled(true);
    if (auto* c = CaverneAuxCadeaux.get()) c->EnableAllBoutonsInCadeaux();
}

// Timeline: back to the start by 0.15 s, scroll from 0.35 s to 2.35 s, fini at 2.55 s. The scroll
// must wait for the return to end, since both tween the same position.
void CadeauxView::LancerAnimeDepense(Callback fini) {
    RetourAudebutScrollBar();
    tween::delayedCall(0.35f, Callback::bind<&CadeauxView::defiler>(this)).setTarget(this);
    auto* c = CaverneAuxCadeaux.get();
    if (c) c->FaisMoiMonFXDapparitionEnAlphaDeLoverlay(DelaiAvantDatteindreMaxContent);
    if (FX10) FX10(&gameObject());
    if (c) c->UpdateItems(-1);
    // Held by the screen: a screen gone by then calls nobody.
    tween::delayedCall(FinAnimeDepense, std::move(fini)).setTarget(this);
}

void CadeauxView::defiler() {
    auto* e = MyElements.get();
    auto* content = e ? e->Content.get() : nullptr;
    if (!content) return;
    auto& rt = RectTransform::of(*content);
    // The width is read when the scroll starts, not when the animation is asked for. A content
    // 2000 wide goes to -(2000 - 764) = -1236; one narrower than 764 would get a positive target.
    tween::anchorPosX(rt, -(rt.sizeDelta().x - TailleCanvas), DelaiAvantDatteindreMaxContent)
        .setEase(tween::Ease::Linear);
}

void CadeauxView::LancerAnimeOuverture(int index, Callback fini) {
    if (auto* c = CaverneAuxCadeaux.get()) c->FaisMoiMonAnimUnlockingOnlyOne(index);
    tween::delayedCall(FinAnimeOuverture, std::move(fini)).setTarget(this);
}

void CadeauxView::RetourAudebutScrollBar() {
    auto* e = MyElements.get();
    if (auto* content = e ? e->Content.get() : nullptr) tween::anchorPosX(RectTransform::of(*content), 0, 0.15f);
}
