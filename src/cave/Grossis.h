#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/RectTransform.h"

// A sparkle that pops up from nothing and back, then rests as long as it
// grew before the next pop, without end.
class Grossis : public platform::Component {
public:
    float MaxValue = 2.1f;
    float TempsScaling = 0.25f;
    // Set apart on sparkles side by side, so they do not pop together.
    float InitialDelai = 0;
    platform::Ref<platform::ui::RectTransform> monRect;
    // Growing (rather than shrinking or resting).
    bool Up = false;

    void Start() override;

private:
    void grandir();
    void retrecir();
};
