#pragma once
#include "platform/Component.h"

// A rectangle that keeps growing, as wide as high.
class WidtheightCombo : public platform::Component {
public:
    float ValueCroissance = 10;  // units per second

protected:
    void FixedUpdate() override;
};
