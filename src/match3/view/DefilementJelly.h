#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform::ui {
class Image;
class RectTransform;
}  // namespace platform::ui

// The wave on the glass panel's liquid: while the glass is not full it drifts
// sideways, looping over 240 units, and rides on the liquid's surface (at the
// glass's top when full, at its bottom when empty). Its picture fades out
// towards the glass's top and bottom, where the round glass narrows.
class DefilementJelly : public platform::Component {
public:
    float SpeedDefilement = 5;  // units a second
    float AlphaMax = 0.35f;

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    platform::Ref<platform::ui::RectTransform> MyRect{};
    platform::Ref<platform::ui::Image> image_{};
};
