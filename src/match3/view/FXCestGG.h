#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform::ui {
class RectTransform;
class RichTextLabel;
}  // namespace platform::ui

// The level-won text: it pops over the board, flies into the level-won frame
// (shown as it leaves), lands with a star burst and then blinks between its
// yellow and orange renderings every 0.15 s while it lasts.
class FXCestGG : public platform::Component {
public:
    static constexpr float TempsAvantBouger = 1.15f;
    static constexpr float ScaleInitial = 2.0f;
    static constexpr float PeriodeCouleur = 0.15f;

    std::string Parent = "Canvas/Match3_portrait/fx";
    std::string Destination = "Canvas x2/Canvas Jeu Portrait/PlacementPlateauPortrait/Cadre2/CestGGTarget/Cadrecestgg";
    std::string Star = "fxEtoilesCestGG";  // the star burst's template
    platform::Ref<platform::GameObject> MyBroGlow, GlowParticule, Daddy;

    std::string texteJaune, TexteOrange;
    bool StateOrange = true;

    void GoToDestination();
    void DestinationAtteinte();
    void SwitchColor();
    bool Arrive() const { return arrive_; }

protected:
    void Start() override;
    void OnDestroy() override { _destroyed = true; }

private:
    bool _destroyed = false;
    bool arrive_ = false;
    platform::Ref<platform::ui::RichTextLabel> leTexte_;
};
