/*
 * Slides a panel between its rest position and an offset to the right, showing the menu while it
 * is out. GestionMenu flips bDeplie and starts a tween through glisser; each step passes through
 * SetAnime to UpdateAnim, which places the panel. Start has to record the rest offsets first, and
 * pret_ blocks both methods until then.
 */
#include "home/ScreenGoingSide.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

namespace tw = platform::tween;
using platform::ui::RectTransform;

void ScreenGoingSide::Awake() { Instance = this; }

void ScreenGoingSide::Start() {
    auto& rt = RectTransform::of(gameObject());
    restMinX_ = rt.offsetMin().x;
    restMaxX_ = rt.offsetMax().x;
    pret_ = true;
    // Static, so it could still be true from an earlier instance.
    bDeplie = false;
    if (Menu) Menu->SetActive(false);
}

void ScreenGoingSide::Update() { ActualDelai += static_cast<float>(gameObject().engine().time().deltaTime); }

void ScreenGoingSide::OnDestroy() {
    // The tween's lambdas hold this object, so it must stop first.
    tw::kill(this);
    if (Instance.get() == this) Instance = nullptr;
}

void ScreenGoingSide::ToggleMenu() {
    if (auto* p = Instance.get()) p->GestionMenu();
}

void ScreenGoingSide::glisser(float fin, bool fermeture) {
    // A slide still running is stopped with its end step: its end would hide a
    // menu that is opening again.
    tw::kill(this);
    // Starts from the current _anime: reopening at 100 runs from 100 to 260.
    auto t = tw::to(this, [this] { return _anime; }, [this](float v) { SetAnime(v); }, fin, Speed);
    if (fermeture) t.onComplete(platform::Callback::bind<&ScreenGoingSide::MenuClosed>(this));
}

void ScreenGoingSide::GestionMenu() {
    if (!pret_ || ActualDelai <= DelaiSafety) return;
    ActualDelai = 0;
    if (bDeplie) {
        bDeplie = false;
        glisser(0, true);
        if (BouttonMenu) BouttonMenu->SetActive(true);
        if (Panel) Panel->SetActive(false);
    } else {
        bDeplie = true;
        glisser(ScreenMovingSidePixelNumber, false);
        if (Menu) Menu->SetActive(true);
        if (BouttonMenu) BouttonMenu->SetActive(false);
        if (Panel) Panel->SetActive(true);
    }
}

void ScreenGoingSide::UpdateAnim(float value) {
    if (!pret_) return;
    // Placed from the rest position, never moved by differences, so an
    // interrupted slide cannot leave the panel off its place.
    auto& rt = RectTransform::of(gameObject());
    auto mn = rt.offsetMin();
    auto mx = rt.offsetMax();
    // Both edges shift equally, which keeps the width.
    mn.x = restMinX_ + value;
    mx.x = restMaxX_ + value;
    rt.setOffsetMin(mn);
    rt.setOffsetMax(mx);
    precedente = value;
}

void ScreenGoingSide::MenuClosed() {
    if (Menu && !bDeplie) Menu->SetActive(false);
}
