#pragma once
#include <random>

#include "platform/Component.h"
#include "platform/ui/Vector.h"

// One gift sprite of the PP exchange's shower: it flies to the PP counter
// (each axis in its own time), then shrinks away and is gone.
class KdoFX : public platform::Component {
public:
    static constexpr float TempsGoDestination = 0.75f;
    // The spread of each axis' flight time.
    static constexpr float ECART = 0.12f;

    // Sprite k of a shower: both moves wait k x 0.013 s.
    void Lancer(platform::ui::Vec2 destination, int k, std::mt19937& hasard);
    bool Arrive() const { return arrive_; }

private:
    void arrivee();
    void disparu();
    bool arrive_ = false;
};
