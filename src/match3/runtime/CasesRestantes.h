#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform::ui {
class RichTextLabel;
class CanvasGroup;
}  // namespace platform::ui

// The message that opens the first levels, before the moves message: how
// many cells the player has to turn pink pops up in the middle, shrinks,
// turns pink and flies into the glass panel, 65 units below its centre; its
// landing frees the jelly gauge, plays the glass panel's glow and creates
// the moves message. The level stays paused from its start. Without the
// effect layer or the glass panel (headless boards) it keeps its timing.
class CasesRestantes : public platform::Component {
public:
    static constexpr const char* NomObjet = "FXNbCases";

    platform::Ref<platform::ui::RichTextLabel> GagnezenXXcoups{};
    platform::Ref<platform::ui::CanvasGroup> MonAlpha{};
    platform::Ref<platform::GameObject> Parent{}, Target{};
    std::string TexteCasesrestantes;
    std::string TexteCasesRestantesRose;

    float TailleAuPop = 9;
    float TempsApparitionScale = 0.45f;
    float overshootEase = 1.15f;
    float TempsApparitionSAlpha = 0.35f;
    float DelaiLecture = 0.65f;
    float TempsPourSeScaleAvantTrajet = 0.3f;
    float ScaleAvantTrajet = 0.65f;
    float TempsTrajet = 0.45f;
    float ScaleFinTrajet = 0.15f;

    // A new message on the level screen, its label made here as its template has it.
    static CasesRestantes* Creer();
    // Text 1350 with n for n > 1, text 1359 for 1, empty for none (the bubble shows it too).
    static std::string TexteCases(int n);
    // The time from the start to the landing with the default timings.
    static constexpr float Duree = 0.45f + 0.65f + 0.15f + 0.3f * 0.9f + 0.45f;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void AssignationVariables();
    void InitialisationObjets();
    void ApparitionMessage();
    void GotoDestination();
    void ChangeMyTexteEnToutRose();
    void DestructionCasesRestantes();

    bool fini_ = false;
};
