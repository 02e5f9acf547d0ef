#pragma once
#include <string>

#include "platform/Component.h"

// The message that opens play: the level's moves fly into the glass panel,
// and when they land the level leaves its pause. In its least form it keeps
// the message's timing only: the glass panel shows its moves at 1.3625 s (the
// board comes in with it unless DontShowShowPlateau) and play opens at 1.97 s.
class FXNbCoups : public platform::Component {
public:
    static constexpr float TempsVitre = 1.3625f;
    static constexpr float TempsFin = 1.97f;

    // "+ 5 " after bought moves; empty shows the moves left.
    std::string TexteCoups;
    // The board is already on screen.
    bool DontShowShowPlateau = false;

    // A new message on the level screen's effects object.
    static FXNbCoups* Creer(const std::string& texte, bool dontShowShowPlateau);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void LancerVitreFX();
    void ActiverCoupsEtDetruireCeMessage();
};

// The remaining-cells message of the first levels, before the moves message:
// in its least form its timing only (the level paused, the moves message
// created when it has flown into the glass panel).
class FXNbCases : public platform::Component {
public:
    static constexpr float Duree = 2.0f;
    static FXNbCases* Creer();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void DestructionCasesRestantes();
};
