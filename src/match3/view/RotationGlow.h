#pragma once
#include "platform/Component.h"

// A glow that turns clockwise at a steady pace.
class RotationGlow : public platform::Component {
public:
    static constexpr float SpeedRotation = 120;  // degrees per second
    float rotz = 0;

protected:
    void Update() override;
};
