#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Image.h"

// A white glow over a gauge, shown only while the gauge is full, breathing:
// its alpha rises to 0.5 in SpeedAnim seconds and falls back to 0 in as many.
// The breath runs on the glow's own clock, so it holds no timer or tween of
// the level.
class JaugeBlancheBonus : public platform::Component {
public:
    static constexpr float AlphaMax = 0.5f;
    // The gauge watched (set in the scene).
    platform::Ref<platform::ui::Image> TauxJelly{};
    platform::Ref<platform::ui::Image> LueurBlanche{};
    float SpeedAnim = 0.25f;

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    double temps_ = 0;
};
