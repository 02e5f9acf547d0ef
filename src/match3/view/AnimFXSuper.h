#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/RectTransform.h"

// The beam of one half-ray over the board: it grows from its starting cell
// towards the board's edge and, when a block stands on its path, lives just
// long enough to reach it and ends with an impact burst at its tip. It only
// shows the ray; the rules decide what the ray destroys.
class AnimFXSuper : public platform::Component {
public:
    static constexpr float TempsCase = 0.11f;

    bool PositiveScale = true;
    float ScaleValueAdded = 2;
    platform::Ref<platform::GameObject> PointImpact;
    std::string ImpactTemplate = "fxImpactPow";
    // Where the impact burst goes once made (the board's ray layer).
    platform::Ref<platform::GameObject> ParentFX;
    bool BlocSurTrajectoire = false;
    float CasesDeVie = 0;
    bool FromReglable = false;
    int Sens = 0;  // 0 right, 1 left, 2 up, 3 down
    int i = 0;
    int j = 0;
    int ColorFx = 0;
    platform::Ref<platform::ui::RectTransform> MyRect;
    float Tempsdevie = 1;
    bool destroyed = false;

    // Called in the frame the beam is made, before it starts.
    void SetCarac(int ni, int nj, int nsens, int ncolor, bool Reglable);
    // The first block on the beam's path, short of the board's last cell that way.
    void DetectionDistanceBlocSurRoute();
    void SetMort(int NbCases, int addone);
    void MortRayon();
    void InstancieMonPitiPow();
    std::string ToString() const;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
