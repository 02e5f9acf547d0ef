/*
 * Swaps the button's image between two sprites on a timer while blinking is on; setting the
 * blinking either way restarts the timer and shows the first sprite, so the button never stops on
 * the second one.
 */
#include "social/BoutonSpin.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

void BoutonSpin::Awake() {
    if (!image) image = gameObject().getComponent<platform::ui::Image>();
    montrer(textureSpin);
}

void BoutonSpin::montrer(const std::shared_ptr<platform::ui::Sprite>& s) {
    // A missing sprite leaves the current picture.
    if (auto* i = image.get(); i && s) i->setSprite(s);
}

void BoutonSpin::SetClignote(bool clignote) {
    _mustClignote = clignote;
    _time = 0;
    _actu = true;
    montrer(textureSpin);
}

void BoutonSpin::Update() {
    if (!_mustClignote) return;
    _time += static_cast<float>(gameObject().engine().time().deltaTime);
    if (_time <= PERIODE) return;
    _time = 0;
    montrer(_actu ? textureSpin : textureSpin2);
    _actu = !_actu;
}
