#pragma once
#include "platform/Component.h"

// A piece's explosion picture: it starts at its final scale, and the destroyer
// on its template ends it.
class FxExplosion : public platform::Component {
public:
    float valuefinale = 0.6f;

protected:
    void Start() override;
};
