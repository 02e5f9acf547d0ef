#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/tween/Ease.h"

// A life lost: a heart pops over the hidden board, stays, shrinks away and
// gives way to the lives-left message, whose end validates the loss.
class FXViePerdue : public platform::Component {
public:
    std::string Parent = "Canvas/Match3_portrait/fx";
    // The lives-left message's template (it carries an AppearThenDisapear).
    std::string MessageNBViesRestantes = "stMessageViesRestantes";
    float TailleAuPop = 9;
    float TempsApparitionScale = 0.45f;
    float overshootEase = 1.15f;
    float TempsApparitionSAlpha = 0.35f;
    platform::tween::Ease EaseAlpha = platform::tween::Ease::Linear;
    float overshootEaseAlpha = 1.15f;
    float DelaiLecture = 0.65f;
    float TempsPourScaleFinalAZero = 0.35f;
    float TempsPourAlphaFinalAZero = 0.25f;

    void DisparitionCoeur();
    void DetruireCeMessage();

protected:
    void Start() override;

private:
    bool fini_ = false;
};
