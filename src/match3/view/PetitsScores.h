#pragma once
#include "platform/Component.h"

// The small score pop over a harvested mushroom's cell: it rises 35 units,
// scales up and shrinks away, then destroys itself (0.55 s).
class PetitsScores : public platform::Component {
public:
    float InitialDelai = 0.1f;
    float DelaiAvantRescalingDown = 0.1f;
    float SpeedScaleUp = 0.25f;
    float SpeedScaleDown = 0.1f;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ScaleUpInitial();
    void ScaleUpFinal();
    void Destruction();
};
