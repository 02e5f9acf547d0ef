#pragma once
#include "platform/Component.h"

// Destroys its object LaunchTime seconds of game time after the object was
// made; the creator may shorten LaunchTime in the same frame.
class Destruction : public platform::Component {
public:
    Destruction();
    float LaunchTime = 5;
    double creationTime = 0;

protected:
    void Update() override;

private:
    bool done_ = false;
};
