#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/RectTransform.h"

// The slot machine fits its group: scaled down below 650 x 900, its base
// stretched across a narrow screen or kept at its widest (1220) and placed
// left on a wide one, and raised into the spare height up to a limit.
class MachineLayout : public platform::Component {
public:
    static constexpr float MIN_WIDTH = 650;
    static constexpr float MIN_HEIGHT = 900;
    static constexpr float BASE_HEIGHT = 530;
    static constexpr float MIN_Y_BASE = 315;
    static constexpr float MAX_Y_BASE = 420;
    static constexpr float ELOIGNE_MAX = 145;
    static constexpr float MAX_BASE_WIDTH = 1220;

    platform::Ref<platform::ui::RectTransform> groupe;
    platform::Ref<platform::ui::RectTransform> groupe_base;
    platform::Ref<platform::ui::RectTransform> groupe_bas;

    // The placement of a group of w x h: the scale, which branch, the margin
    // and the base's bottom offset.
    struct Disposition {
        float s = 1;
        float marge = 0;
        bool large = false;  // the base at its widest, anchored left
        float basX = 0;      // the bottom group's anchored x in the wide branch
        float baseBas = 0;   // the base's bottom offset
    };
    static Disposition Calculer(float w, float h);
    void Appliquer(const Disposition& d);

protected:
    void LateUpdate() override;

private:
    platform::ui::Vec2 taille_{-1, -1};
};
