#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform::ui {
class RectTransform;
class RichTextLabel;
}  // namespace platform::ui

// The harvest panel's podium: a message scrolls by (the two messages in
// turn), a glint sweeps the podium, then the amount pulses five times.
class PodiumTextes : public platform::Component {
public:
    platform::Ref<platform::GameObject> Message{}, Montant{};
    platform::Ref<platform::ui::RectTransform> Lueur{};
    platform::Ref<platform::ui::RectTransform> MessageRect{}, MontantRect{};
    platform::Ref<platform::ui::RichTextLabel> MessageTxt{}, MontantTxt{};

    float _defilementLetter = 0.12f;
    static constexpr float _initialDelai = 2.5f;
    bool _textCas = false;
    static constexpr float _distanceSup = -10;
    static constexpr float SizeCharacter = 11.72f;
    float _timeTravelLueur = 0.35f;
    int _iterationActuelle = 0;
    int _nbIterationsVoulues = 5;
    float _timeAffMontant = 1;
    float _timeDesaffMontant = 0.3f;

    static constexpr float DepartMessage = 160, DepartLueur = 89.2f, ArriveeLueur = -85.1f;

    void DefilementTexte();
    void ReinitialisationAffichage();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void arreter();
    void reinitPlacement();
    void FXLueur();
    void pulse();
    void pulseRetour();
    void pulseFin();
};
