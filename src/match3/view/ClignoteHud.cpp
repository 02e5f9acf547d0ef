/*
 * Polls a flag each frame and alternates an image between its own colour and red, restoring it
 * when the flag drops or the component goes.
 */
#include "match3/view/ClignoteHud.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"

void ClignoteHud::montrer(bool rouge) {
    rouge_ = rouge;
    // Red keeps the alpha of the saved colour, so a translucent picture stays as translucent.
    if (auto* i = Cible.get()) i->setColor(rouge ? platform::ui::Color{1, 0.25f, 0.25f, base_.a} : base_);
}

void ClignoteHud::Update() {
    platform::ui::Image* image = Cible.get();
    const bool voulu = Clignote && *Clignote && image;
    if (!voulu) {
        if (enCours_) montrer(false);
        enCours_ = false;
        return;
    }
    // The colour is saved before the first red step; saved later, it could be red itself.
    if (!enCours_) {
        // The colour the button has when the blinking starts is the one it comes back to.
        base_ = image->color();
        enCours_ = true;
        temps_ = 0;
        montrer(true);
        return;
    }
    temps_ += gameObject().engine().time().deltaTime;
    if (temps_ < Periode) return;
    temps_ = 0;
    montrer(!rouge_);
}

void ClignoteHud::OnDestroy() {
    if (enCours_) montrer(false);
}
