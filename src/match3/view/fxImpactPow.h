#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

// The small burst where a ray meets a block: the burst picture, then its
// word over it, scale in, hold, scale out and the burst is gone, drifting
// upwards all the while.
class fxImpactPow : public platform::Component {
public:
    platform::Ref<platform::ui::RectTransform> Pow;
    platform::Ref<platform::ui::RectTransform> PowTxt;
    std::vector<platform::ui::Color> CouleurPow;
    platform::Ref<platform::ui::Image> PowImage;
    float TempsEntrePowetTxt = 0.08f;
    float TempsLecture = 0.14f;
    platform::Ref<platform::ui::RectTransform> RectMain;
    int CouleurWanted = 0;
    float SpeedAnim = 0.15f;
    float ScaleFX = 1.4f;
    float SpeedUp = 50;

    // Plays the two scale-ins again.
    void LancementAnim();

protected:
    void Start() override;
    void Update() override;

private:
    void DisapearPow();
    void DestructionAnim();
};
