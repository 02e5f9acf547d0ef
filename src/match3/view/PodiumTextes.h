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
    void Update() override;

private:
    // The cycle runs on the podium's own frames: no timer or tween of its
    // outlives it or counts among the level's effects.
    enum class Etape { Attente, Defilement, Pulse, Repos };
    void reinitPlacement();
    void FXLueur();
    void pulse();
    void pulseRetour();
    void pulseFin();

    Etape etape_ = Etape::Attente;
    float horloge_ = 0;      // seconds into the current step
    float duree_ = 0;        // the current step's length
    float departX_ = 0, arriveeX_ = 0;
    bool lueurLancee_ = false;
    float lueurT_ = -1;      // seconds into the glint's sweep, -1 when none
};
