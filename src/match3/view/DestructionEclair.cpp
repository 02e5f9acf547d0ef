/*
 * Times a lightning picture's emptying and its object's end from the moment of construction, each
 * step guarded by its own flag.
 */
#include "match3/view/DestructionEclair.h"

#include "match3/view/TempsDeJeu.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

DestructionEclair::DestructionEclair() : creationTime(TempsDeJeu::Now()) {}

void DestructionEclair::Update() {
    if (done_) return;
    const double now = TempsDeJeu::Now();
    // With LaunchTime 5 the emptying starts after 3.75 s. Below 1 s the last quarter is shorter
    // than DureeVidage, so the object goes before the picture is empty.
    if (!HaveScaled && now > creationTime + 0.75 * LaunchTime) {
        HaveScaled = true;
        if (auto* image = gameObject().getComponent<platform::ui::Image>())
            platform::tween::fillAmount(*image, 0.0f, DureeVidage);
    }
    if (now > creationTime + LaunchTime) {
        done_ = true;
        gameObject().engine().destroy(&gameObject());
    }
}
