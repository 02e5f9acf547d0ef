#pragma once
#include "platform/Component.h"

// Pulses the alpha of the object's canvas group between a floor and 0.94.
class AlphaCanvas : public platform::Component {
public:
    bool Uping = false;
    float ValueMinimale = 0.4f;
    float ValueSpeed = 1;

protected:
    void Update() override;
};
