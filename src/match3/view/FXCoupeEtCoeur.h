#pragma once
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Sprite.h"

// The cups (or hearts) a won level brings: the picture pops where the board
// was, shakes, flies with its trail to the HUD's menu button, where the cup
// counter sits, and then opens the ranking pop-up or lets the win go on.
// The component sits on the flying picture; Daddy is the template's root.
class FXCoupeEtCoeur : public platform::Component {
public:
    std::string Parent = "Canvas/Match3_portrait";
    std::string Destination = "Canvas/Match3_portrait/HUD_Movable/Bouton_Menu/Target";
    std::string LueurCoupe = "Canvas/Match3_portrait/HUD_Movable/Bouton_Menu/Coupe Lueur";
    platform::Ref<platform::GameObject> Daddy{};
    platform::Ref<platform::GameObject> BroParticle{};
    platform::Ref<platform::GameObject> MyBroGlow{};
    platform::Ref<platform::GameObject> ParticleGlow{};
    std::string Star = "Star";
    platform::Ref<platform::ui::RichTextLabel> TextChild{};
    std::shared_ptr<platform::ui::Sprite> CoupeFire{};
    float DelaiAvantdeScale = 0.18f;
    float DureeScale = 0.65f;
    float TempsPourAllerDestination = 0.75f;
    platform::tween::Ease EaseComete = platform::tween::Ease::Linear;
    float overshootEase = 1.74f;
    float ValueScaleLueurFinale = 1.1f;
    float DelaiAvantDispaLueur = 0;
    float LueurScaleDuration = 0.25f;
    float LueurFadeDuration = 0.25f;
    platform::ui::Vec3 ValueStrength{};
    float valueVibrato = 6;
    float valueRandomness = 40;
    bool GotoNewtLevel = true;
    bool DontDoAnything = false;

    static constexpr float TempsAvantBouger = 1.05f;
    static constexpr float ScaleCoupeInitial = 2;

    // What the player's close of the ranking pop-up leads to: the win, half a second later.
    static void ApresPopupRanking();

    void GoToDestination();
    void DisapearCoupeAndTexte();
    void DestinationAtteinteStar();
    void GestionLueur();
    void CallAfter();
    void DestroyMe();

protected:
    void Start() override;

private:
    void eteindreLueur();
};
