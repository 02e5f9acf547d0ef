/*
 * Shows one pop-up at a time on its own canvas and queues the requests that must wait.
 * InstancierPopUp shows a request, queues it, or closes the current one first when forced;
 * _doShowPopup builds the object on first use, gives it the request and sets PopupHided. Once the
 * pop-up is hidden, PopupClosed clears the current state and _showNextPopup takes the front of the
 * queue or fades the overlay out. ActifPopUpPortrait and ActualPopUp_Data mark the manager as
 * busy, so both must be cleared before a queued request can show.
 */
#include "app/PopUpsManager.h"

#include "app/GameController.h"
#include "app/PopUpTemplates.h"
#include "foundation/Logger.h"
#include "foundation/SetTimeout.h"
#include "platform/AspectRatioKeeper.h"
#include "platform/Engine.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

using platform::Callback;
using platform::GameObject;
using platform::tween::Ease;
namespace tw = platform::tween;
using platform::ui::Canvas;
using platform::ui::CanvasGroup;
using platform::ui::CanvasScaler;

void PopUpsManager::Awake() { Instance = this; }

void PopUpsManager::Start() {
    // Its own start in place of the screen's: the root object it shares with
    // the root controller and the loading screen must not be faded out.
    gameObject().engine().dontDestroyOnLoad(&gameObject());
    // The current request and the queue are static, so what an earlier manager left behind is
    // cleared here.
    ActifPopUpPortrait = nullptr;
    ActualPopUp_Data.reset();
    MyQueue.clear();
    GameObject* canvas = CanvasPopUps.empty() ? nullptr : gameObject().engine().templates().instantiate(CanvasPopUps, &gameObject());
    if (!canvas) {
        // Without its template the manager still works: a bare canvas with a group.
        canvas = GameObject::Create("goCanvasPopupsPortrait", &gameObject());
        canvas->addComponent<Canvas>();
        canvas->addComponent<CanvasScaler>();
        canvas->addComponent<CanvasGroup>();
    }
    canvas->setName("goCanvasPopupsPortrait");
    canvas->setParent(&gameObject());
    goCanvasPortrait = canvas;
    if (auto* s = canvas->getComponent<CanvasScaler>()) {
        s->setReferenceResolution({768, 1024});
        s->setMatchWidthOrHeight(1);
    }
    canvas->getOrAddComponent<CanvasGroup>();
    if (!HasOverlay) canvas->SetActive(false);
    m_stPopUpsPortrait.assign(PopUpTemplates::kSlots, nullptr);
    ResolutionChanged();
}

void PopUpsManager::OnDestroy() {
    // A newer manager may already have taken Instance in its Awake; its pointer must survive the
    // end of this one.
    if (Instance == this) Instance = nullptr;
}

void PopUpsManager::ResolutionChanged() {
    if (!goCanvasPortrait) return;
    auto* s = goCanvasPortrait->getComponent<CanvasScaler>();
    if (!s) return;
    const int w = platform::ui::Screen::width(), h = platform::ui::Screen::height();
    const auto fit = platform::AspectRatioKeeper::instance().fit(w, h);
    // The canvas spans the whole screen, not the usable column: a screen wider
    // than 3:4 (its usable part held at 3:4) fits the pop-ups to its height, or
    // they would overflow it with their close buttons.
    const bool large = fit.usableRatio > 0.75f || (h > 0 && static_cast<float>(w) / static_cast<float>(h) > 0.75f);
    // 1 fits to the height, 0 to the width. A 1600 by 1000 screen has a ratio of 1.6 and gets 1; a
    // 900 by 1600 one has 0.5625 and gets 0, provided its usable ratio is not above 0.75 either.
    s->setMatchWidthOrHeight(large ? 1.0f : 0.0f);
}

void PopUpsManager::UpdateView() {
    if (auto* p = ActifPopUpPortrait.get()) p->UpdateView();
}

int PopUpsManager::SortingOrder() {
    if (!goCanvasPortrait) return -1;
    auto* c = goCanvasPortrait->getComponent<Canvas>();
    return c ? c->sortingOrder() : -1;
}

// --- requests

void PopUpsManager::InstancierPopUp(Request request) {
    // The flag is read in its own statement, because the order between this read and the move
    // would not be fixed inside one call.
    const bool force = request && request->forceAffichage;
    InstancierPopUp(force, std::move(request));
}

void PopUpsManager::InstancierPopUp(bool ForceShow, Request request) {
    if (!request) {
        Logger::LogError("[PopupManager] InstancierPopUp -> pas de params pour le popup");
        return;
    }
    // While pop-ups are not allowed, a request is dropped rather than queued, unless it is
    // forceOnTop.
    if (!GameController::PopupAutorise && !request->forceOnTop) return;
    if (ForceShow || request->forceAffichage) {
        // This comes before CloseAllPopUp, which resets ActualPopUp_Data. If clearQueue is set
        // too, the request put back is dropped with the rest of the queue.
        if (request->showSame && ActualPopUp_Data) MyQueue.push_front(ActualPopUp_Data);
        CloseAllPopUp(request->clearQueue);
        _doShowPopup(std::move(request), false);
        return;
    }
    if (ActifPopUpPortrait || ActualPopUp_Data) {
        // Waiting requests go to the front, so the latest shows first: with A on screen, then B
        // and C requested, C comes before B.
        MyQueue.push_front(std::move(request));
        return;
    }
    _doShowPopup(std::move(request), false);
}

void PopUpsManager::_doShowPopup(Request request, bool fromQueue) {
    PopUpsManager* self = Instance;
    const int kind = static_cast<int>(request->ID);
    const int nb = self ? PopUpTemplates::kSlots : 0;
    GameObject* instance = nullptr;
    PopUps::AbsPopUp2* popup = nullptr;
    if (self && kind >= 0 && kind < nb) {
        instance = self->CreerPopupIfNotExists(kind);
        if (instance) popup = instance->getComponent<PopUps::AbsPopUp2>();
    }
    if (!popup) {
        // An unknown kind, a kind nobody registered or a template without a pop-up.
        Logger::LogError("popupp non existant !", kind, nb);
        // A queued request that cannot show must not block those behind it. Each pass removes one
        // from the queue, so this ends.
        if (fromQueue) _showNextPopup();
        return;
    }
    // Set before the pop-up is initialised, so an unforced request made meanwhile is queued
    // instead of shown on top.
    ActualPopUp_Data = request;
    if (auto* c = self->goCanvasPortrait ? self->goCanvasPortrait->getComponent<Canvas>() : nullptr)
        c->setSortingOrder(request->forceOnTop ? 999 : 20);
    self->updateOverlay();
    ActifPopUpPortrait = popup;
    popup->InitialisationAffichage(request);
    instance->SetActive(true);
    // Set again at each show, since PopupClosed and CloseAllPopUp clear it.
    popup->PopupHided = Callback::bind<&PopUpsManager::PopupClosed>(self);
    if (self->overlayBtn) {
        self->overlayBtn->onClick().removeAllListeners();
        if (request->closeWithOverlay)
            self->overlayBtn->onClick().addListener(Callback::bind<&PopUpsManager::closePopupActuel>(self));
    }
    self->AfficheOverlay();
}

GameObject* PopUpsManager::CreerPopupIfNotExists(int kind) {
    const auto i = static_cast<std::size_t>(kind);
    if (m_stPopUpsPortrait.size() < static_cast<std::size_t>(PopUpTemplates::kSlots))
        m_stPopUpsPortrait.resize(PopUpTemplates::kSlots);
    // One object per kind is kept and reused, so a pop-up's initialisation must undo what the
    // previous request changed.
    if (auto* existing = m_stPopUpsPortrait[i].get()) return existing;
    const auto k = static_cast<KindOfPopup>(kind);
    if (!PopUpTemplates::Has(k) || !goCanvasPortrait) return nullptr;
    GameObject* o = PopUpTemplates::Instantiate(gameObject().engine(), k, goCanvasPortrait.get());
    if (!o) return nullptr;
    // It stays inactive until _doShowPopup has given it its request.
    o->SetActive(false);
    m_stPopUpsPortrait[i] = o;
    return o;
}

void PopUpsManager::createOverlay() {
    GameObject* o = GameObject::Create("Overlay", goCanvasPortrait.get());
    auto* img = o->addComponent<platform::ui::Image>();
    img->setColor({0, 0, 0, 0.4f});
    goOverlay = o;
    overlay = img;
    overlayBtn = o->addComponent<platform::ui::Button>();
}

void PopUpsManager::updateOverlay() {
    if (!goOverlay) createOverlay();
    goOverlay->setParent(goCanvasPortrait.get(), false);
    // As first sibling, the overlay is drawn behind the pop-ups of the same canvas.
    goOverlay->setAsFirstSibling();
    if (overlayBtn) overlayBtn->onClick().removeAllListeners();
    auto& rt = platform::ui::RectTransform::of(*goOverlay);
    rt.setLocalPosition({0, 0, 0});
    // Anchors at opposite corners with zero offsets stretch the overlay over the whole canvas.
    rt.setAnchors({0, 0}, {1, 1});
    rt.setPivot({0, 0});
    rt.setOffsetMin({0, 0});
    rt.setOffsetMax({0, 0});
    rt.setLocalScale({1, 1, 1});
}

void PopUpsManager::AfficheOverlay() {
    if (!goCanvasPortrait) return;
    auto* g = goCanvasPortrait->getComponent<CanvasGroup>();
    // When the overlay is already on, as between two queued pop-ups, it is kept at full alpha
    // without a new fade.
    if (HasOverlay || !g) {
        HasOverlay = true;
        AfficheOverlayComplete();
    } else {
        HasOverlay = true;
        // Stops a fade-out begun by HideOverlay, which would otherwise work against this one.
        tw::kill(g);
        g->setAlpha(0);
        tw::fade(*g, 1, 0.5f).setEase(Ease::OutBack).onComplete(Callback::bind<&PopUpsManager::AfficheOverlayComplete>(this));
    }
    goCanvasPortrait->SetActive(true);
}

void PopUpsManager::AfficheOverlayComplete() {
    if (!HasOverlay || !goCanvasPortrait) return;
    if (auto* g = goCanvasPortrait->getComponent<CanvasGroup>()) g->setAlpha(1);
    goCanvasPortrait->SetActive(true);
}

void PopUpsManager::closePopupActuel() {
    if (auto* p = ActifPopUpPortrait.get()) p->OnClose();
}

void PopUpsManager::PopupClosed() {
    // Cleared so that a second report from the same pop-up cannot advance the queue again.
    if (auto* p = ActifPopUpPortrait.get()) p->PopupHided = {};
    ActifPopUpPortrait = nullptr;
    ActualPopUp_Data.reset();
    // The state is already free here, so a request made during this update shows at once;
    // _showNextPopup then finds the manager busy and leaves the queue alone.
    GameController::UpdateView();
    _showNextPopup();
}

void PopUpsManager::_showNextPopup() {
    if (ActifPopUpPortrait || ActualPopUp_Data) return;
    if (MyQueue.empty()) {
        if (Instance) Instance->HideOverlay();
        return;
    }
    Request next = MyQueue.front();
    MyQueue.pop_front();
    _doShowPopup(std::move(next), true);
}

void PopUpsManager::HideOverlay() {
    auto* g = goCanvasPortrait ? goCanvasPortrait->getComponent<CanvasGroup>() : nullptr;
    if (!HasOverlay || !g) {
        HideOverlayComplete();
        return;
    }
    // Cleared before the fade: if a pop-up shows during these 0.25 s, AfficheOverlay sets it again
    // and HideOverlayComplete leaves the canvas active.
    HasOverlay = false;
    tw::kill(g);
    g->setAlpha(1);
    tw::fade(*g, 0, 0.25f).setEase(Ease::InBack).onComplete(Callback::bind<&PopUpsManager::HideOverlayComplete>(this));
}

void PopUpsManager::HideOverlayComplete() {
    if (!HasOverlay && goCanvasPortrait) goCanvasPortrait->SetActive(false);
}

void PopUpsManager::CloseAllPopUp(bool clear) {
    if (auto* p = ActifPopUpPortrait.get()) {
        // Cleared before ForceClose, so the closing pop-up does not call PopupClosed and bring up
        // a queued request in the middle of a forced one.
        p->PopupHided = {};
        p->ForceClose(clear);
    }
    ActifPopUpPortrait = nullptr;
    ActualPopUp_Data.reset();
    std::deque<Request> lachees;
    // The queue is emptied after ForceClose, because PopUpDialogue::DisposePopup2 looks for its
    // request in MyQueue.
    if (clear) lachees.swap(MyQueue);
    // HasOverlay is left as it is, so a forced pop-up that follows brings the canvas back without
    // a fade.
    if (goCanvasPortrait) goCanvasPortrait->SetActive(false);
    if (lachees.empty()) return;
    // Dropped before they showed: their owners hear them go as a forced close
    // tells them, on the next frame, once the request being forced has shown.
    SetTimeout::Add(Callback::lambda([lachees = std::move(lachees)] {
                        for (const auto& r : lachees)
                            if (r) r->Abandonner();
                    }),
                    0);
}

void PopUpsManager::ResetForTesting() {
    PopUpTemplates::Reset();
    Instance = nullptr;
    MyQueue.clear();
    ActualPopUp_Data.reset();
    ActifPopUpPortrait = nullptr;
    m_stPopUpsPortrait.clear();
    // These pointers are just let go; the objects themselves are not destroyed here.
    goCanvasPortrait = goOverlay = nullptr;
    overlay = nullptr;
    overlayBtn = nullptr;
    HasOverlay = false;
}
