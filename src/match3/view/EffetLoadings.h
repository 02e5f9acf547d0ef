#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform::ui {
class RectTransform;
}

// Three balls that swell and shrink one after the other while something loads.
class EffetLoadings : public platform::Component {
public:
    platform::Ref<platform::ui::RectTransform> Balle1{}, Balle2{}, Balle3{};
    float Speed = 0.3f;  // seconds to swell, and again to shrink
    float ScaleMax = 1.5f;

    static constexpr float Decalage = 0.2f, Pause = 0.25f;

    void Cycle();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void finCycle();
};
