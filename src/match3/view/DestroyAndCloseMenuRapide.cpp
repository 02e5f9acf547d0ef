/*
 * Once LaunchTime seconds of game time have passed since construction, folds the sliding menu,
 * then destroys its object; done_ keeps both to a single run.
 */
#include "match3/view/DestroyAndCloseMenuRapide.h"

#include "match3/runtime/ControllerM3.h"
#include "match3/view/TempsDeJeu.h"
#include "platform/GameObject.h"

DestroyAndCloseMenuRapide::DestroyAndCloseMenuRapide() : creationTime(TempsDeJeu::Now()) {}

void DestroyAndCloseMenuRapide::Update() {
    if (done_ || TempsDeJeu::Now() <= creationTime + LaunchTime) return;
    done_ = true;
    ControllerM3::Replier_Menu_Pour_Action_Rapide();
    gameObject().engine().destroy(&gameObject());
}
