/*
 * Runs a chain of colour tweens in which the end of each one starts the other, beginning with
 * Color1. If the label is missing when a step begins, the chain stops there.
 */
#include "ui/ColorChanging.h"

#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"

void ColorChanging::Start() {
    MyFont = gameObject().getComponent<platform::ui::RichTextLabel>();
    toColor1();
}

void ColorChanging::toColor1() {
    if (auto* f = MyFont.get())
        platform::tween::color(*f, Color1, Speed).onComplete(platform::Callback::bind<&ColorChanging::toColor2>(this));
}

void ColorChanging::toColor2() {
    if (auto* f = MyFont.get())
        platform::tween::color(*f, Color2, Speed).onComplete(platform::Callback::bind<&ColorChanging::toColor1>(this));
}
