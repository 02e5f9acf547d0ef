#pragma once
#include "platform/Component.h"

// Shrinks its object away once, when it starts.
class ScaleDownEverytime : public platform::Component {
public:
    static constexpr float Duree = 0.4f;

protected:
    void Start() override;
};
