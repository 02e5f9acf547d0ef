#pragma once
#include "platform/Component.h"

// The harvest countdown's clock icon: it ticks round during one half of
// each 0.72 s beat and rests upright in the other when it stopped near upright.
class Horloge : public platform::Component {
public:
    float fSpeedRotation = 0;  // degrees per fixed step
    float fDelaiActual = 0;

    static constexpr float Cadence = 2.78f;
    static constexpr float Redresse = 20;

protected:
    void FixedUpdate() override;
};
