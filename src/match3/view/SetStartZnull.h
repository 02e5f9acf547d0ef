#pragma once
#include "platform/Component.h"

// Puts its rectangle back on the canvas plane (local z 0) when it starts.
class SetStartZnull : public platform::Component {
protected:
    void Start() override;
};
