#pragma once
#include "platform/Component.h"

// The lives-left message's label: how many lives are left, then play input
// back 3 s later.
class TexteViesRestantes : public platform::Component {
public:
    static constexpr float DelaiReprise = 3.0f;

protected:
    void Start() override;

private:
    static void reprise();
};
