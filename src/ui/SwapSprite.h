#pragma once
#include <memory>

#include "platform/Component.h"
#include "platform/ui/Sprite.h"

// Blinks a button between two sets of sprites (image and state sprites).
class SwapSprite : public platform::Component {
public:
    std::shared_ptr<platform::ui::Sprite> Sprite1, SpriteHighLight, SpritePressed, SpriteDisabled;
    std::shared_ptr<platform::ui::Sprite> Sprite2, Sprite2HighLight2, Sprite2Pressed, Sprite2Disabled;
    float ClignotementDelai = 0.5f;

    bool SecondShown() const { return bWhichOne; }

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    float ActualClignotementDelai = 0;
    bool bWhichOne = false;
};
