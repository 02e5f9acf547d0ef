#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

// A full bonus gauge: the BONUS badge turns into the new mode's name and
// flies into the HUD gauge, which then shows the mode. It hands the win back
// to the level controller once, before it lands.
class BonusCompleteFX : public platform::Component {
public:
    std::string Parent = "Canvas/Match3_portrait";
    std::string Destination = "Canvas/Match3_portrait/Always Show/Fond Mauve (2)/Champignons (1)/TargetBonusComplete";
    std::string ParticleBonus = "Canvas/Match3_portrait/Always Show/Fond Mauve (2)/Champignons (1)/Bonus Particle";
    std::string ParticleBonus2 = "Canvas/Match3_portrait/Always Show/Fond Mauve (2)/Champignons (1)/LueurBonus";
    std::string JaugeUI = "Canvas/Match3_portrait/Always Show/Fond Mauve (2)/Champignons (1)/Jauge (1)/Jauge Jelly";
    // Parts of the template.
    platform::Ref<platform::ui::RectTransform> Rosace{};
    platform::Ref<platform::GameObject> BroParticle{};
    platform::Ref<platform::GameObject> ChampiBonus{};
    platform::Ref<platform::GameObject> BonusTournant{};
    platform::Ref<platform::ui::RectTransform> ChampiImage{};
    platform::Ref<platform::ui::RectTransform> ChampiImage2Leretour{};
    platform::Ref<platform::ui::RichTextLabel> ChampiBonustxt{};
    platform::Ref<platform::ui::RichTextLabel> Bonustxt{};
    float TempsMouvement = 0.5f;
    float TempsAvantBouger = 0.75f;
    float TempsAvantChanger = 0.75f;
    platform::tween::Ease EaseComete = platform::tween::Ease::Linear;
    float overshootEase = 1.74f;
    platform::ui::Vec3 ValueStrength{0, 0, 25};
    float valueVibrato = 6;
    float valueRandomness = 40;
    float TailleDoubleEtChampis = 1.4f;
    std::string TexteVoulu;

    void BecomeChampi();
    void ChangementEnChampi();
    void GoToDestination();
    void CompleteMovement();
    void DestroyMe();

protected:
    void Start() override;

private:
    bool destroyed = false;
};
