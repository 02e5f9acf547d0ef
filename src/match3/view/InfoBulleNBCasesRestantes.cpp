/*
 * Shows the count of cells left in a bubble that takes the place of the panel's texts for a
 * moment. AnimDeLinfoBulle starts the cycle, and timers and tween callbacks carry it through
 * RepliMonAnim, RespawnMonTexte and FinRespawn. The static IsPlaying stays set from start to end,
 * so a call in between changes the number without restarting the animation.
 */
#include "match3/view/InfoBulleNBCasesRestantes.h"

#include "foundation/SetTimeout.h"
#include "match3/rules/BoardGrid.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/JellyGestion.h"
#include "match3/runtime/CasesRestantes.h"
#include "match3/runtime/ControllerM3.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

using platform::Callback;
using platform::tween::Ease;

void InfoBulleNBCasesRestantes::Start() {
    Courant = this;
    IsPlaying = false;
    if (InfoBulle) InfoBulle->setLocalScale({0, 0, 1});
}

// Pending timers are bound to this object and must not outlive it.
void InfoBulleNBCasesRestantes::OnDestroy() {
    if (Courant.get() == this) Courant = nullptr;
    IsPlaying = false;
    for (Callback c : {Callback::bind<&InfoBulleNBCasesRestantes::RepliMonAnim>(this),
                       Callback::bind<&InfoBulleNBCasesRestantes::FinRespawn>(this)})
        SetTimeout::Remove(c);
}

void InfoBulleNBCasesRestantes::AnimDeLinfoBulle() {
    BoardGrid* b = BoardState::Cases();
    if (!b || b->lignes() == 0 || b->colonnes() == 0) return;
    InfoBulleNBCasesRestantes* self = Courant.get();
    if (!self) return;
    const int n = JellyGestion::CombienDeCasesRestantesAColorier();
    // With nothing left to colour, the bubble is hidden at once, without its fold animation.
    if (n <= 0) {
        if (auto* r = self->InfoBulle.get()) {
            platform::tween::kill(r);
            r->setLocalScale({0, 0, 1});
        }
        IsPlaying = false;
        return;
    }
    // Written before the IsPlaying test, so a bubble already on screen shows the new number.
    if (auto* l = self->NBCasesRestantes.get()) l->setText(TexteCases(n));
    if (IsPlaying || ControllerM3::_isWin) return;
    IsPlaying = true;
    for (auto& t : self->RectTextes)
        if (auto* r = t.get()) platform::tween::scale(*r, 0, TempsTextes).setEase(Ease::Linear);
    if (auto* r = self->InfoBulle.get())
        platform::tween::scale(*r, 1, TempsSpawnScale).setEase(Ease::OutBack).setDelay(TempsTextes + Interval);
    // The texts shrink until 0.11 s, the bubble grows from 0.16 s to 0.41 s, and the fold starts
    // at 1.66 s, after 1.25 s of reading.
    SetTimeout::Add(Callback::bind<&InfoBulleNBCasesRestantes::RepliMonAnim>(self),
                    TempsDeLecture + TempsSpawnScale + TempsTextes + Interval);
}

void InfoBulleNBCasesRestantes::RepliMonAnim() {
    auto* r = InfoBulle.get();
    if (!r) {
        RespawnMonTexte();
        return;
    }
    // A fold cut short still brings the texts back.
    platform::tween::scale(*r, 0, TempsSpawnScale)
        .setEase(Ease::InBack)
        .onComplete(Callback::bind<&InfoBulleNBCasesRestantes::RespawnMonTexte>(this))
        .onKill(Callback::bind<&InfoBulleNBCasesRestantes::RespawnMonTexte>(this));
}

// Once the level is won the texts stay folded, and IsPlaying is cleared here because FinRespawn is
// not scheduled.
void InfoBulleNBCasesRestantes::RespawnMonTexte() {
    if (ControllerM3::_isWin) {
        IsPlaying = false;
        return;
    }
    for (auto& t : RectTextes)
        if (auto* r = t.get()) platform::tween::scale(*r, 1, TempsTextes);
    // IsPlaying drops 0.51 s after the texts start to return, which leaves a pause before the next
    // bubble.
    SetTimeout::Add(Callback::bind<&InfoBulleNBCasesRestantes::FinRespawn>(this), TempsTextes + Interval + 0.35f);
}

void InfoBulleNBCasesRestantes::FinRespawn() { IsPlaying = false; }
