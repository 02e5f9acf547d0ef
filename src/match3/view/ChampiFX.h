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

    // The level screen's mushroom counter, which arriving harvest flights pulse.
    static inline platform::Ref<ChampiFX> Compteur{};

    // Plays the burst unless it is already playing; nothing without particles.
    void JoueMonFXNow();
    // The counter's pulse: at most once in 0.2 s; with the harvest active a
    // bigger one, the piggy's jump and the burst.
    void JoueMonFX();

protected:
    void Awake() override;
    void Update() override;
};
