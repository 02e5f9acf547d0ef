/*
 * Adds up fixed time steps and, once past the delay, flips bWhichOne and puts the matching image
 * and button state sprites in place. Start sets the image alone; the button keeps its own state
 * sprites until the first flip.
 */
#include "ui/SwapSprite.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

void SwapSprite::Start() {
    if (auto* img = gameObject().getComponent<platform::ui::Image>()) img->setSprite(Sprite1);
}

void SwapSprite::FixedUpdate() {
    ActualClignotementDelai += static_cast<float>(gameObject().engine().time().fixedDeltaTime);
    if (!(ActualClignotementDelai > ClignotementDelai)) return;
    // Restarting from zero drops the overshoot, so a step brings at most one flip.
    ActualClignotementDelai = 0;
    bWhichOne = !bWhichOne;
    if (auto* img = gameObject().getComponent<platform::ui::Image>()) img->setSprite(bWhichOne ? Sprite2 : Sprite1);
    if (auto* b = gameObject().getComponent<platform::ui::Button>()) {
        platform::ui::Selectable::SpriteState st;
        st.highlightedSprite = bWhichOne ? Sprite2HighLight2 : SpriteHighLight;
        st.pressedSprite = bWhichOne ? Sprite2Pressed : SpritePressed;
        st.disabledSprite = bWhichOne ? Sprite2Disabled : SpriteDisabled;
        b->setSpriteState(st);
    }
}
