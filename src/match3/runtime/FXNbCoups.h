#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform::ui {
class RichTextLabel;
class RectTransform;
class CanvasGroup;
}  // namespace platform::ui

// The message that opens play: the level's moves pop up in the middle of the
// screen, shrink and fly into the glass panel, and only when they land does
// the level leave its pause. The same message says "+ 5 " after bought moves.
// On a screen without its effect layer or glass panel (headless boards) it
// keeps its timing only: the glass panel at 1.3625 s, play open at 1.97 s.
class FXNbCoups : public platform::Component {
public:
    static constexpr float TempsVitre = 1.3625f;
    static constexpr float TempsFin = 1.97f;
    static constexpr const char* CheminParent = "Canvas/Match3_portrait/fx";
    static constexpr const char* CheminCible = "Canvas/Match3_portrait/Always Show/Fond Mauve/Vitre";
    static constexpr const char* PrefixeRose =
        "<font=\"BubCyrilic SDF\" material=\"BubCyrilic_CompteursContourRoseToutRose\">";

    float TailleAuPop = 9;
    float TempsApparitionScale = 0.45f;
    float overshootEase = 1.15f;
    float TempsApparitionSAlpha = 0.35f;
    float DelaiLecture = 0.65f;
    float TempsTrajet = 0.45f;
    float ScaleAvantTrajet = 0.65f;
    float TempsPourSeScaleAvantTrajet = 0.3f;
    float ScaleFinTrajet = 0.15f;

    // Any value selects the bought-moves text "+ 5 "; empty shows the level's moves.
    std::string TexteCoups;
    std::string TexteCoupsFullRose;
    // The board is already on screen.
    bool DontShowShowPlateau = false;

    platform::Ref<platform::ui::RichTextLabel> GagnezenXXcoups{};
    platform::Ref<platform::ui::RectTransform> Rosace{};
    platform::Ref<platform::ui::CanvasGroup> MonAlpha{};
    platform::Ref<platform::GameObject> IconCoupsRestants{}, Parent{}, Target{};

    // A new message on the level screen (its text, rosette and icon made
    // here, as the effect template has them).
    static FXNbCoups* Creer(const std::string& texte, bool dontShowShowPlateau);
    // The level-start text: text 1937 with its "{coups}" as the level's moves.
    static std::string TexteLancement(int coups);

    bool Atterri() const { return atterri_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void AssignationVariables();
    void InitialisationObjets();
    void ApparitionMessage();
    void MontrePlateau();
    void GotoDestination();
    void ChangeMyTexteEnToutRose();
    void LancerVitreFX();
    void FinVitreFX();
    void ActiverCoupsEtDetruireCeMessage();

    bool atterri_ = false;
};
