#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/RectTransform.h"

// Turns the object about its z axis at `vitesse` degrees a second.
class Tourne : public platform::Component {
public:
    float vitesse = 1;

protected:
    void Awake() override { rect = &platform::ui::RectTransform::of(gameObject()); }
    void Update() override;

private:
    platform::Ref<platform::ui::RectTransform> rect;
};
