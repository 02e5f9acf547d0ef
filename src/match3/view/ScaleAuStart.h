#pragma once
#include "platform/Component.h"
#include "platform/ui/Vector.h"

// Pops its object in once, when it starts: hidden, then faded in and scaled
// back to its scene scale after a pause.
class ScaleAuStart : public platform::Component {
public:
    static inline float DelaiInitial = 0.8f;
    float InitialDelai = 0.15f;
    float SpeedAppearing = 0.47f;
    // The scale the object had in the scene, taken when it starts.
    platform::ui::Vec3 ScaleInitial{1, 1, 1};

protected:
    void Start() override;
};
