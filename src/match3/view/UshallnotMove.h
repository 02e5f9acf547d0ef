#pragma once
#include "platform/Component.h"
#include "platform/ui/Vector.h"

// Pins its object to the world x and y it started at (z 0), on every fixed
// step, whatever its parents do.
class UshallnotMove : public platform::Component {
public:
    platform::ui::Vec2 MyPos{0, 0};

protected:
    void Start() override;
    void FixedUpdate() override;
};
