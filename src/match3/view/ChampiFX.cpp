/*
 * Pulses an object on request, with a pause of 0.2 s between pulses, and adds particles and a jump
 * by CochonAnim while ModelChampisM3::actif is set.
 */
#include "match3/view/ChampiFX.h"

#include "match3/view/CochonAnim.h"

#include "match3/model/ModelChampisM3.h"
#include "match3/view/Match3ViewElements.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Animator.h"
#include "platform/ui/ParticleSystem.h"

void ChampiFX::Awake() {
    if (!particules) particules = gameObject().getComponentInChildren<platform::ui::ParticleSystem>(true);
}

void ChampiFX::Update() { DelaiBeforeFXing -= static_cast<float>(gameObject().engine().time().deltaTime); }

void ChampiFX::JoueMonFXNow() {
    if (particules && !particules->isPlaying()) particules->Play();
}

void ChampiFX::JoueMonFX() {
    // The delay must be below zero, so a call at exactly 0 is refused.
    if (!(DelaiBeforeFXing < 0)) return;
    const bool actif = ModelChampisM3::actif;
    if (auto* t = gameObject().transformOrNull()) {
        platform::tween::scale(*t, actif ? 1.5f : 1.2f, 0.1f);
        // Growing and shrinking take 0.1 s each, together the 0.2 s delay, so one pulse ends
        // before the next.
        platform::tween::scale(*t, 1, 0.1f).setDelay(0.1f);
    }
    DelaiBeforeFXing = 0.2f;
    if (!actif) return;
    if (auto* c = CochonAnim::StCochonAnim.get()) c->LancerAnimSaut();
    JoueMonFXNow();
}
