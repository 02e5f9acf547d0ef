#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform::ui {
class ParticleSystem;
}

// A mushroom particle spot: the level's mushroom counter, and a plain burst on
// other screens (the home screen's chest). Its particle system is the first
// one among its object's children, taken when it wakes.
class ChampiFX : public platform::Component {
public:
    platform::Ref<platform::ui::ParticleSystem> particules;
    // Counts down every frame; the counter may pulse only once it is below 0.
    float DelaiBeforeFXing = 0.2f;

    // Plays the burst unless it is already playing; nothing without particles.
    void JoueMonFXNow();

protected:
    void Awake() override;
    void Update() override;
};
