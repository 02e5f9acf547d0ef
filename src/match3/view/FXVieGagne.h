#pragma once
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"

// A life bought in a level: a big heart pops over the hidden board, shakes,
// shrinks and flies into the HUD's lives counter; then the level starts
// again at once (one life) or waits for its play button (more).
class FXVieGagne : public platform::Component {
public:
    platform::Ref<platform::ui::RectTransform> Rosace{};
    platform::Ref<platform::GameObject> ChildParticules{};
    std::string Lueur = "Canvas/Match3_portrait/HUD_Movable/layout/groupe_gauche/Vie/Coeur/LueurCoeur";
    std::string ParticulesImpact = "Canvas/Match3_portrait/HUD_Movable/layout/groupe_gauche/Vie/Coeur/TesteCoeur";
    std::string Parent = "Canvas/Match3_portrait/fx";
    std::string Target = "Canvas/Match3_portrait/HUD_Movable/layout/groupe_gauche/Vie/Coeur/Target";
    std::string ButtonPlay = "Canvas/Match3_portrait/fx/ParentPlay/Play";
    float DelaiInitial = 0.6f;
    float TailleAuPop = 9;
    float TempsApparitionScale = 0.45f;
    float overshootEase = 1.15f;
    float TempsApparitionSAlpha = 0.35f;
    platform::tween::Ease EaseAlpha = platform::tween::Ease::Linear;
    float overshootEaseAlpha = 1.15f;
    float DelaiLecture = 0.65f;
    float TempsVibration = 0.5f;
    platform::ui::Vec3 ValueStrength{};
    float valueVibrato = 6;
    float valueRandomness = 40;
    float TempsTrajet = 0.45f;
    float ScaleAvantTrajet = 0.65f;
    float TempsPourSeScaleAvantTrajet = 0.3f;
    float ScaleFinTrajet = 0.15f;
    std::shared_ptr<platform::ui::Sprite> SpriteMagik{};

    void ApparitionCoeur();
    void FaisMoiVibrer();
    void GotoDestination();
    void PlayFX();
    void DetruireCeMessage();

protected:
    void Start() override;

private:
    void montrerMagik();
    void detruire();
    bool arrive_ = false;
};
