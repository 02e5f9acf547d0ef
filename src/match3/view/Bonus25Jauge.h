#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

// A won level's quarter of bonus gauge: the "+25 %" text over a copy of the
// HUD gauge that fills by a quarter, shrinks and flies into the HUD gauge.
// It hands the win back to the level controller once, before it lands.
class Bonus25Jauge : public platform::Component {
public:
    std::string Target = "Canvas/Match3_portrait/Always Show/Fond Mauve (2)/Champignons (1)/TargetBonus";
    std::string Parent = "Canvas/Match3_portrait/fx";
    std::string JaugeUI = "Canvas/Match3_portrait/Always Show/Fond Mauve (2)/Champignons (1)/Jauge (1)/Jauge Jelly";
    float ValueScaleXFinale = 0.45f;
    float ValueScaleYFinale = 0.4f;
    float SpeedRemplissage = 0.45f;
    float SpeedTrajet = 0.45f;
    float DelaiAvantDisparitionTexteJauge = 0.5f;

    // The text shown, as the template's label gets it at start.
    static std::string TexteBonus();

    void Apparition();
    void Step1();
    void ChangerCouleurTexte();
    void GotoBonusTarget();
    void JoueMesParticules();
    void Completed();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void masquerCopie();

    platform::Ref<platform::ui::RichTextLabel> Mytxt{};
    platform::Ref<platform::ui::RectTransform> JaugeGroupe{};
    platform::Ref<platform::ui::Image> JaugeFill{};
    platform::Ref<platform::ui::RectTransform> Rosace{};
    platform::Ref<platform::GameObject> texte_{};
    bool _destroyed = false;
};
