#pragma once
#include <string>

#include "match3/rules/RayEffects.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/Color.h"

// The match-3 scene's rays: each half-ray is a beam (AnimFXSuper) on the
// board's ray layer, coloured by its ray sprite, with a spray of sparks shot
// along its way. A beam starts on its cell's centre and grows from there.
class Match3RayEffects : public RayEffects {
public:
    std::string BeamTemplate = "MyFxSuperGO";
    std::string SparksTemplate = "MyFxSuper";
    // The layer tagged "FXsuperPortrait".
    platform::Ref<platform::GameObject> Layer;

    void SpawnRay(const RayObject& ray) override;

    // Beam colour per ray sprite (0 the mushroom and bands, 1..5 the pieces').
    static platform::ui::Color BeamColour(int sprite);
};
