/*
 * Shows a pulsing label and blinks a button to draw the player to the help, as long as the stored
 * help counter is 0. Two timers drive it: CheckTexte animates the text without pause, and
 * SorsMonClaquezIci tries again and again to show the label through relance. Step1 shows it and
 * Step3 hides it, both keeping the static IsPlaying in step with the button's blinking.
 */
#include "match3/view/ClaquezIci.h"

#include <string>

#include "foundation/SetTimeout.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/BoardState.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/view/GestionTuto.h"
#include "match3/view/MenuDefilantVertical.h"
#include "match3/view/ShowGems.h"
#include "net/ModelTexte.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SavedPreferences.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "ui/BoutonBase.h"

using platform::Callback;
using platform::tween::Ease;

namespace {
int vu() { return platform::savedPreferences().GetInt(GestionTuto::CleVu, 0); }
std::string texte914() { return ModelTexte::GetTexte(914).value_or(std::string()); }
}  // namespace

void ClaquezIci::Start() {
    IsPlaying = false;
    if (!MyRect) MyRect = gameObject().getComponent<platform::ui::RectTransform>();
    if (MyText && !RectText) RectText = MyText->gameObject().getComponent<platform::ui::RectTransform>();
    Seen = vu();
    // Returning here leaves both timers unarmed, so nothing is due on an object about to go.
    if (Seen > 0) {
        // The help was seen: the label never shows again.
        gameObject().engine().destroy(&gameObject());
        return;
    }
    if (MyText) MyText->setText(texte914());
    CheckTexte();
    relance(DelaiFirst);
}

// Both timers are bound to this object and must be cancelled with it. IsPlaying is static and
// outlives the label, so a label that goes while showing has to lower it and stop the button's
// blinking.
void ClaquezIci::OnDestroy() {
    SetTimeout::Remove(Callback::bind<&ClaquezIci::CheckTexte>(this));
    SetTimeout::Remove(Callback::bind<&ClaquezIci::SorsMonClaquezIci>(this));
    if (IsPlaying) {
        IsPlaying = false;
        if (auto* b = BoutonTuto.get()) b->SetClignote(false);
    }
}

// The pending attempt is removed first, so at most one is waiting however many callers ask.
void ClaquezIci::relance(float secondes) {
    SetTimeout::Remove(Callback::bind<&ClaquezIci::SorsMonClaquezIci>(this));
    SetTimeout::Add(Callback::bind<&ClaquezIci::SorsMonClaquezIci>(this), secondes);
}

void ClaquezIci::Update() {
    if (IsPlaying && ControllerM3::_isWin) Step3();
}

// Each call flips Etat and plans the next: true gives scale 0.96 and y -1.5, false gives scale 1
// and y 1.5. The x position is kept.
void ClaquezIci::CheckTexte() {
    Etat = !Etat;
    const char* materiau = Etat ? "BubCyrilic_Alternate1" : "BubCyrilic_Alternate2";
    if (MyText)
        MyText->setText(std::string("<font=\"BubCyrilic SDF\" material=\"") + materiau + "\">" + texte914());
    if (auto* r = RectText.get()) {
        // It jiggles within its box: it never grows past it.
        const float s = Etat ? 0.96f : 1.0f;
        r->setLocalScale({s, s, 1});
        // The word bobs about the plate's middle.
        r->setAnchoredPosition({r->anchoredPosition().x, Etat ? -1.5f : 1.5f});
    }
    SetTimeout::Add(Callback::bind<&ClaquezIci::CheckTexte>(this), 0.0875f);
}

void ClaquezIci::SorsMonClaquezIci() {
    // Each obstacle has its own retry delay: 8.5 s while the game is inactive, 1.5 s while the
    // board is busy, DelaiEntreAnims while the sliding menu is unfolded.
    if (!ControllerM3::_isActive) return relance(8.5f);
    if (!BoardState::bCanAct || !ControllerM3::CanMove() || ControllerM3::AnimLancementEnCours || ShowGems::Shown)
        return relance(1.5f);
    if (MenuDefilantVertical::bDeplie) return relance(DelaiEntreAnims);
    Seen = vu();
    // The counter is read again because the help may have been opened since Start; returning
    // without relance ends the attempts.
    if (Seen > 0) return;
    if (ModelPartieMatch3::bonus_multiplicateur > 1) {
        Step1();
        return;
    }
    relance(20);
}

// No new attempt is planned while the label shows; Step3 plans the next one.
void ClaquezIci::Step1() {
    if (IsPlaying) return;
    IsPlaying = true;
    if (MyRect) platform::tween::scale(*MyRect, 1, 0.25f).setEase(Ease::OutBack);
    if (auto* b = BoutonTuto.get()) b->SetClignote(true);
}

void ClaquezIci::Step3() {
    if (MyRect) platform::tween::scale(*MyRect, 0, 0.25f).setEase(Ease::InBack);
    if (auto* b = BoutonTuto.get()) b->SetClignote(false);
    // Lowering the flag also keeps Update from calling Step3 again on the next frame of a won
    // level.
    IsPlaying = false;
    relance(DelaiEntreAnims);
}
