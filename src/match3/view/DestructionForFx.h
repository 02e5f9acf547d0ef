#pragma once
#include "platform/Component.h"

// The life of the large double mushroom-Mega effect: it waits, unarmed, until
// the blast's second half sets ReadyToDestroy, then destroys its own object
// LaunchTime seconds later, counted from the next frame.
class DestructionForFx : public platform::Component {
public:
    // A time never reached: unarmed.
    static constexpr double JamaisAtteint = 5.1616514e10;
    float LaunchTime = 5;
    double creationTime = JamaisAtteint;
    bool ReadyToDestroy = false;

protected:
    void Update() override;

private:
    bool done_ = false;
};
