/*
 * Runs a pop-up's life as tweens and flags: InitialisationAffichage resets the state and calls
 * Show, whose scale tween ends in _appeared; OnClose passes the guard to Hide, whose tween ends in
 * _disapeared, where the callbacks run. Update advances the guard's clock and carries out a
 * postponed close. ForceClose skips both the animation and the callbacks.
 */
#include "app/AbsPopUp2.h"

#include <utility>

#include "app/ScreenLoader.h"
#include "ui/BoutonBase.h"
#include "ui/ButtonSimple.h"
#include "platform/Engine.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Transform.h"

namespace PopUps {

using platform::Callback;
using platform::tween::Ease;
namespace tw = platform::tween;
using platform::ui::Transform;

platform::ui::CanvasGroup& AbsPopUp2::group() {
    // Looked up on first use, so it also works before Awake.
    if (!cGroup) cGroup = gameObject().getOrAddComponent<platform::ui::CanvasGroup>();
    return *cGroup;
}

void AbsPopUp2::Awake() {
    auto& g = group();
    // A pop-up already shown before Awake keeps its alpha.
    if (!isShow) g.setAlpha(0);
}

void AbsPopUp2::Update() {
    ActualDelayBoutons += static_cast<float>(gameObject().engine().time().deltaTime);
    // The comparison is strict: at exactly 0.5 s the close still waits.
    if (fermetureEnAttente_ && GuardPassed()) {
        fermetureEnAttente_ = false;
        OnClose();
    }
}

bool AbsPopUp2::Repondre(Callback& slot, bool fermer) {
    // On a reopened pop-up bDisapeared stays true until _appeared, so answers are refused during
    // the opening animation.
    if (repondu_ || !isShow || bDisapearing || bDisapeared) return false;
    repondu_ = true;
    boutonsInertes();
    // The slot is emptied and repondu_ set before the call, so an action that answers again gets
    // false and one that refills the slot keeps its new value.
    Callback action = std::exchange(slot, {});
    if (action) action();
    if (fermer) FermerQuandPermis();
    return true;
}

void AbsPopUp2::FermerQuandPermis() {
    if (bDisapearing || bDisapeared) return;
    if (GuardPassed()) {
        fermetureEnAttente_ = false;
        OnClose();
    } else {
        fermetureEnAttente_ = true;
    }
}

void AbsPopUp2::boutonsInertes() {
    // Only buttons still clickable are recorded; those disabled beforehand stay disabled when
    // boutonsRendus runs.
    for (auto* b : gameObject().getComponentsInChildren<BoutonBase>(true))
        if (b->clickable()) {
            b->setClickable(false);
            inertes_.emplace_back(b);
        }
    for (auto* b : gameObject().getComponentsInChildren<ButtonSimple>(true))
        if (b->clickable) {
            b->clickable = false;
            inertesSimples_.emplace_back(b);
        }
}

void AbsPopUp2::boutonsRendus() {
    for (auto& b : inertes_)
        if (b) b->setClickable(true);
    for (auto& b : inertesSimples_)
        if (b) b->clickable = true;
    inertes_.clear();
    inertesSimples_.clear();
}

void AbsPopUp2::InitialisationAffichage(std::shared_ptr<DataPopUp> request) {
    datapopup = std::move(request);
    auto& t = Transform::of(gameObject());
    t.setLocalScale({3, 3, 3});
    t.setLocalPosition({0, 0, 0});
    bPoped = false;
    bPoping = false;
    ActualDelayBoutons = 0;
    repondu_ = false;
    fermetureEnAttente_ = false;
    // Comes before UpdateView, so buttons the view disables are not re-enabled.
    boutonsRendus();
    UpdateView();
    Show();
}

void AbsPopUp2::Show() {
    if (bPoped || bPoping) return;
    if (!readyToShow) {
        overlayFromReadyToShow = true;
        ScreenLoader::ShowOverlay();
        return;
    }
    if (overlayFromReadyToShow) {
        overlayFromReadyToShow = false;
        ScreenLoader::HideOverlay();
    }
    if (datapopup && datapopup->son != SFXManager::SonsSFX::None) SFXManager::PlayFX(datapopup->son);
    auto& t = Transform::of(gameObject());
    // Stops a hide tween still running on the same transform.
    tw::kill(&t);
    tw::scale(t, targetScale, 0.25f).setEase(Ease::OutBack).onComplete(Callback::bind<&AbsPopUp2::_appeared>(this));
    isShow = true;
    auto& g = group();
    tw::kill(&g);
    tw::fade(g, targetScale, 0.15f);
    bPoping = true;
}

void AbsPopUp2::_appeared() {
    isShow = bPoped = true;
    bPoping = bDisapearing = bDisapeared = false;
    auto& g = group();
    tw::kill(&g);
    // Sets full opacity whatever value the stopped fade had reached.
    g.setAlpha(1);
}

void AbsPopUp2::OnClose() {
    // An early direct call is dropped, whereas FermerQuandPermis remembers it.
    if (GuardPassed()) Hide();
}

void AbsPopUp2::Hide() {
    if (bDisapeared || bDisapearing) return;
    bDisapearing = true;
    isShow = false;
    auto& t = Transform::of(gameObject());
    tw::kill(&t);
    tw::scale(t, 3, 0.35f).setEase(Ease::InBack).onComplete(Callback::bind<&AbsPopUp2::_disapeared>(this));
    auto& g = group();
    tw::kill(&g);
    tw::fade(g, 0, 0.2f).setDelay(0.2f);
}

void AbsPopUp2::_disapeared() {
    OnBeforeClose();
    // Copied first, because DisposePopup2 releases the request that holds it.
    platform::Callback onClose = datapopup ? datapopup->onClose : platform::Callback{};
    DisposePopup2(false, false);
    isShow = bPoping = bPoped = bDisapearing = false;
    bDisapeared = true;
    gameObject().SetActive(false);
    if (PopupHided) {
        // Cleared before the call, so a handler installed during it survives. By then the object
        // is inactive and the flags are settled.
        auto cb = PopupHided;
        PopupHided = {};
        cb();
    }
    if (onClose) onClose();
    OnAfterClose();
}

void AbsPopUp2::ForceClose(bool clear) {
    fermetureEnAttente_ = false;
    DisposePopup2(true, clear);
    bPoping = bPoped = bDisapearing = false;
    bDisapeared = true;
    // A pop-up waiting for its content raised the input-blocking overlay:
    // closed by force, it must not leave it up.
    if (overlayFromReadyToShow) {
        overlayFromReadyToShow = false;
        ScreenLoader::HideOverlay();
    }
    gameObject().SetActive(false);
}

void AbsPopUp2::DisposePopup() { datapopup.reset(); }

// The base ignores both flags; overrides can tell a forced close from an animated one.
void AbsPopUp2::DisposePopup2(bool, bool) { DisposePopup(); }

}  // namespace PopUps
