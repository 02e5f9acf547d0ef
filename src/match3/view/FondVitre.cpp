/*
 * Update reads the class-wide flags every frame and turns them into one of three looks: idle,
 * liquid or mushroom. UpdateMyVitrePlease sets the liquid's level and switches to or from the
 * mushroom, RetourAuLiquide undoes the mushroom, and DefilementChampi turns its pictures on a
 * timer that re-arms itself while IsChampi holds. ForceUpdate and SetJaugeNull are one-shot
 * requests, cleared when served. Start must record the position and the alphas before any look
 * changes them, since they are what the liquid look returns to.
 */
#include "match3/view/FondVitre.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "foundation/SetTimeout.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/view/MessageDansVitre.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RectTransform.h"

using platform::Callback;
using platform::tween::Ease;
namespace ui = platform::ui;

// For example 3 moves give 0.6, 5 or 8 give 1, and 0 or -2 give 0.
float FondVitre::Remplissage(int moves) {
    const int m = std::min(moves, 5);
    return m > 0 ? static_cast<float>(m) / 5.0f : 0.0f;
}

void FondVitre::ResetFlags() {
    NoLevels = false;
    IsChampi = false;
    ForceUpdate = false;
    SetJaugeNull = false;
    ValueAmountVitre = 100;
}

void FondVitre::Start() {
    // Counted once: pictures added after this are not shown, and an empty list leaves the mushroom
    // still.
    IndexMax = static_cast<int>(mesImagesDeChampiSprite.size());
    HasBeenLocked = true;
    ForceUpdate = false;
    NoLevels = true;
    IsChampi = false;
    // A reference that is already set is kept; the component on this same object is only the
    // fallback.
    if (!ImageActuelle) ImageActuelle = gameObject().getComponent<ui::Image>();
    if (!MyRect) MyRect = gameObject().getComponent<ui::RectTransform>();
    Mauve = {128.0f / 255, 12.0f / 255, 224.0f / 255, 1};
    if (ImageActuelle) ImageActuelle->setColor(Mauve);
    SetJaugeNull = false;
    BubulesState = false;
    if (!Mybubules)
        if (platform::GameObject* b = gameObject().engine().find(CheminBulles))
            Mybubules = b->getComponent<ui::ParticleSystem>();
    if (MyRect) Posinitiale = MyRect->anchoredPosition();
    const std::array<ui::Image*, 3> images{Vitre.get(), Fond.get(), FondNoir.get()};
    // An image that is missing here keeps the default alpha of 1.
    for (std::size_t k = 0; k < images.size(); ++k)
        if (images[k]) AlphasPropres[k] = images[k]->alpha();
}

void FondVitre::OnDestroy() { SetTimeout::Remove(Callback::bind<&FondVitre::DefilementChampi>(this)); }

void FondVitre::Update() {
    // Runs once per idle spell: GestionNoLevel sets DontShowTexte, which closes this branch until
    // the flag is cleared elsewhere.
    if (NoLevels && !MessageDansVitre::DontShowTexte) GestionNoLevel();
    // Between boards with the moves already hidden the won look must still go:
    // the next level's glass starts from the liquid.
    else if (NoLevels && IsChampi && !ControllerM3::_isWin) RetourAuLiquide();
    // HasBeenLocked makes this a single signal per level: an idle spell sets it, and the first
    // frame of play uses it up.
    if (!NoLevels && !MessageDansVitre::DontShowTexte && !MessageDansVitre::ReactiveMesCoups && HasBeenLocked) {
        MessageDansVitre::ReactiveMesCoups = true;
        HasBeenLocked = false;
    }
    if (ForceUpdate) {
        ForceUpdate = false;
        UpdateMyVitrePlease(true);
    }
    // Served after ForceUpdate, so when both are raised in one frame the emptying wins and stops
    // the fill that has just started.
    if (SetJaugeNull) {
        ReinitMyJauge();
        SetJaugeNull = false;
    }
    // Computed from the recorded position each frame, so the shift never adds up: a rest place of
    // (100, 50) gives (80, 45) for the mushroom.
    if (MyRect)
        MyRect->setAnchoredPosition(
            {Posinitiale.x - (IsChampi ? DecalageChampi : 0.0f), Posinitiale.y - (IsChampi ? 5.0f : 0.0f)});
    const bool bulles = !IsChampi && ModelPartieMatch3::Move() > 0 && !NoLevels;
    // Switches only on a change, so the object is not activated again on every frame.
    if (bulles != BubulesState) {
        montrerBulles(bulles);
        BubulesState = bulles;
    }
    // Whoever else shows them (the panel's appearing, the menu folding), an empty glass has no bubbles.
    if (!bulles)
        if (auto* p = Mybubules.get(); p && p->gameObject().activeSelf()) montrerBulles(false);
    if (ImageActuelle) {
        // The mushroom uses the same image as the liquid, so a partial fill left by the gauge
        // would cut it off.
        if (IsChampi && ImageActuelle->fillAmount() < 1) ImageActuelle->setFillAmount(1);
        ValueAmountVitre = ImageActuelle->fillAmount();
    }
}

void FondVitre::montrerBulles(bool b) {
    if (auto* p = Mybubules.get()) p->gameObject().SetActive(b);
}

void FondVitre::fondus(float alpha) {
    // Back in, each comes to its own alpha: the glass over the liquid is
    // nearly clear, and fully opaque it would hide the liquid and the moves.
    const std::array<ui::Image*, 3> images{Vitre.get(), Fond.get(), FondNoir.get()};
    // The argument is a share of each image's own alpha: with 0.1 recorded, 1 fades to 0.1 and 0
    // fades to 0.
    for (std::size_t k = 0; k < images.size(); ++k)
        if (images[k]) platform::tween::fade(*images[k], alpha * AlphasPropres[k], 0.3f);
}

void FondVitre::RetourAuLiquide() {
    // A beat left pending could outlive a quick return to the won look and run beside the new
    // loop, turning the pictures twice as fast.
    SetTimeout::Remove(Callback::bind<&FondVitre::DefilementChampi>(this));
    fondus(1);
    if (Vagues) Vagues->SetActive(true);
    IsChampi = false;
    if (auto* img = ImageActuelle.get()) {
        if (baseSprite) img->setSprite(baseSprite);
        img->setColor(Mauve);
    }
    // The won look's shrink may still be running: it is stopped, not raced.
    if (auto* r = MyRect.get(); r && r->localScale().x != 1) {
        platform::tween::kill(r);
        platform::tween::scale(*r, 1, 0.35f).setEase(Ease::Linear);
    }
}

void FondVitre::GestionNoLevel() {
    RetourAuLiquide();
    if (auto* img = ImageActuelle.get())
        platform::tween::fillAmount(*img, 0, 0.25f).setEase(Ease::OutBack, 1.5f);
    MessageDansVitre::DontShowTexte = true;
    HasBeenLocked = true;
}

void FondVitre::ReinitMyJauge() {
    montrerBulles(false);
    if (auto* img = ImageActuelle.get()) {
        // The running fill is stopped first, or its next frame would write over the zero.
        platform::tween::kill(img);
        img->setFillAmount(0);
    }
}

void FondVitre::UpdateMyVitrePlease(bool ReinitJauge) {
    // The emptying is done even when no level is played; everything after the next test is not.
    if (ReinitJauge) ReinitMyJauge();
    if (NoLevels) return;
    ui::Image* img = ImageActuelle.get();
    if (!ControllerM3::_isWin && img) {
        const float t = Remplissage(ModelPartieMatch3::Move());
        // The duration follows the distance: from 1 down to 0.6 takes 0.4 * 1.25 = 0.5 s, and a
        // full glass from empty takes 1.25 s. An empty target is set at once, with no tween.
        const float f = img->fillAmount();
        platform::tween::kill(img);
        if (t == 0) img->setFillAmount(0);
        else platform::tween::fillAmount(*img, t, std::abs(f - t) * 1.25f).setEase(Ease::InOutBack);
    }
    if (IsChampi && img) img->setFillAmount(1);
    // Acts only on the change of state, so repeated calls during a win do not replay the pop.
    if (ControllerM3::_isWin && !IsChampi) {
        fondus(0);
        if (Vagues) Vagues->SetActive(false);
        IsChampi = true;
        if (img) {
            img->setFillAmount(1);
            if (ChampiSprite) img->setSprite(ChampiSprite);
            img->setColor(ui::Color::white());
        }
        // Called after IsChampi is set, because it returns at once without it.
        DefilementChampi();
        if (MyRect) {
            MyRect->setLocalScale({0, 0, 1});
            platform::tween::scale(*MyRect, EchelleChampi, 0.35f).setEase(Ease::OutBack, 1.5f);
        }
    } else if (!ControllerM3::_isWin && IsChampi) {
        // The liquid pops back in from nothing.
        if (MyRect) MyRect->setLocalScale({0, 0, 1});
        // The zero scale just above is what makes RetourAuLiquide grow the glass, since it leaves
        // a glass already at scale 1 alone.
        RetourAuLiquide();
    }
}

void FondVitre::DefilementChampi() {
    if (!IsChampi || IndexMax <= 0) return;
    // Moves on before showing and wraps round: with 4 pictures the index goes 1, 2, 3, 0. It is
    // not reset between wins, so the next one resumes from there.
    Index = (Index + 1) % IndexMax;
    if (auto* img = ImageActuelle.get()) img->setSprite(mesImagesDeChampiSprite[static_cast<std::size_t>(Index)]);
    SetTimeout::Add(Callback::bind<&FondVitre::DefilementChampi>(this), VitesseDeDefilement);
}
