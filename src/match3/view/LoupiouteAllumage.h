#pragma once
#include <memory>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform::ui {
class Image;
class RectTransform;
class Sprite;
}  // namespace platform::ui

// One chase light: lit for 0.2 s when asked (its lit picture, its halo and
// a slightly larger scale), then dark again. The level-won frame's lights and
// the gift cave's title lights run their chases with it.
class LoupiouteAllumage : public platform::Component {
public:
    // Seconds a light stays lit after it lights.
    static constexpr float DureeAllumage = 0.2f;

    platform::Ref<platform::ui::Image> Light;  // the halo, shown while lit
    std::shared_ptr<platform::ui::Sprite> LoupioteAllumee, LoupioteEteinte;

    // Lights Delai seconds from now; a second request before it lights moves it to the later time.
    void AllumeLight(float Delai);
    void LumiereSallume();
    void StopLight();

    bool EtatLoupiote() const { return etat_; }
    float MyScale() const { return myScale_; }

protected:
    void Start() override;
    void Update() override;

private:
    platform::Ref<platform::ui::Image> loupioteIma_;
    platform::Ref<platform::ui::RectTransform> myRect_;
    float myScale_ = 1;
    bool etat_ = false;
    float actualDelaiTime_ = 0;
};
