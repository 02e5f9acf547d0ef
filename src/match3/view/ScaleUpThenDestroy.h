#pragma once
#include "platform/Component.h"

// Grows its object from 0.1 to MaxValue, fades its image out from 0.25 s on
// and destroys the object when the fade ends.
class ScaleUpThenDestroy : public platform::Component {
public:
    static constexpr float DureeScale = 0.5f;
    static constexpr float DelaiFade = 0.25f;
    float MaxValue = 1.5f;
    // Seconds of the fade (set in the template).
    float SpeedDecrementationAlpha = 0.5f;

protected:
    void Start() override;

private:
    void Detruire();
};
