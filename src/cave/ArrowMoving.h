#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Vector.h"

// A small arrow that nudges right and back without end, pointing at what a
// player can tap.
class ArrowMoving : public platform::Component {
public:
    float DecallageMax = 3.5f;
    float TempsDeParcours = 0.35f;
    platform::ui::Vec2 PosInitiale{};
    platform::Ref<platform::ui::RectTransform> MyRect;

    void Start() override;
};
