/*
 * Compares game time with the construction time each frame, so LaunchTime can still change until
 * the deadline passes.
 */
#include "match3/view/Destruction.h"

#include "match3/view/TempsDeJeu.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

Destruction::Destruction() : creationTime(TempsDeJeu::Now()) {}

void Destruction::Update() {
    if (done_ || TempsDeJeu::Now() <= creationTime + LaunchTime) return;
    done_ = true;
    gameObject().engine().destroy(&gameObject());
}
