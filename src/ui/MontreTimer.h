#pragma once
#include "platform/Component.h"

// The small clock hand beside timers: a quarter turn clockwise every second.
class MontreTimer : public platform::Component {
public:
    int RotationActu() const { return _rotationActu; }

protected:
    void Update() override;

private:
    float _time = 0;
    int _rotationActu = 0;
};
