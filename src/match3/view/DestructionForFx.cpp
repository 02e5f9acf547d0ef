#include "match3/view/DestructionForFx.h"

#include "match3/runtime/CreationTableau.h"
#include "match3/view/TempsDeJeu.h"
#include "platform/GameObject.h"

void DestructionForFx::Update() {
    if (done_) return;
    const double now = TempsDeJeu::Now();
    if (ReadyToDestroy) {
        ReadyToDestroy = false;
        creationTime = now;
    }
    if (now <= creationTime + LaunchTime) return;
    done_ = true;
    // Its own object, never whatever the board holds now: a later blast's
    // effect may have taken the board's slot meanwhile.
    if (CreationTableau::MegaDoubleMushroomFX.get() == &gameObject()) CreationTableau::MegaDoubleMushroomFX = nullptr;
    gameObject().engine().destroy(&gameObject());
}
