#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

// Where the cups and the hearts of a won level land on the HUD, and their
// bursts there, shared class-wide by the last of these to start. Nothing is
// played from here: the cups and hearts effect plays its own landing.
class FXparticleCupAndCoeur : public platform::Component {
public:
    // Weak references: they read empty once the screen that holds the objects has gone.
    struct Cibles {
        platform::Ref<platform::GameObject> DestinationCoupe, DestinationCoeurs;
        platform::Ref<platform::GameObject> FXParticleCoupe, FXParticleCoeur;
        platform::Ref<platform::GameObject> Coupe, Coeur;
    };
    Cibles Scene;
    static inline Cibles st;

    void AssignStatique() { st = Scene; }
    void JoueAnimCoeur() {}
    void JoueAnimCoupe() {}

protected:
    void Start() override { AssignStatique(); }
};
