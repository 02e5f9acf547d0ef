/*
 * Plays the pig's jump and idle animations, with Jumping refusing a second jump until the
 * animator's FinSaut event clears it through evenement.
 */
#include "match3/view/CochonAnim.h"

#include "platform/Callback.h"
#include "platform/GameObject.h"
#include "platform/ui/Animator.h"

void CochonAnim::Start() {
    anim = gameObject().getComponent<platform::ui::Animator>();
    StCochonAnim = this;
    Jumping = false;
    if (auto* a = anim.get())
        a->addEventListener(platform::Delegate<const std::string&>::bind<&CochonAnim::evenement>(this));
}

void CochonAnim::evenement(const std::string& nom) {
    if (nom == FinSaut) ReinitJumping();
}

void CochonAnim::LancerAnimSaut() {
    if (Jumping) return;
    if (auto* a = anim.get()) a->Play(Saut);
    Jumping = true;
}

void CochonAnim::LancerAnimStatic() {
    // Cleared here too, so a new jump needn't wait for the FinSaut of one cut short.
    Jumping = false;
    if (auto* a = anim.get()) a->Play(Statique);
}
