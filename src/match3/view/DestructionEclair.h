#pragma once
#include "platform/Component.h"

// A lightning's life: at three quarters of LaunchTime its picture empties in
// 0.25 s, at LaunchTime the object goes.
class DestructionEclair : public platform::Component {
public:
    static constexpr float DureeVidage = 0.25f;
    DestructionEclair();
    float LaunchTime = 5;
    double creationTime = 0;
    bool HaveScaled = false;

protected:
    void Update() override;

private:
    bool done_ = false;
};
