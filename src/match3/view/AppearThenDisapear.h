#pragma once
#include "platform/Callback.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/tween/Ease.h"

// A message popped in over the level, held for reading, popped out, then
// destroyed; NextAction (set by its creator in the frame it is made) runs when
// it is gone.
class AppearThenDisapear : public platform::Component {
public:
    static constexpr const char* CheminParent = "Canvas/Match3_portrait/fx";

    float TailleAuPop = 9;
    float TempsApparitionScale = 0.45f;
    float overshootEase = 1.15f;
    float TempsApparitionSAlpha = 0.35f;
    platform::tween::Ease EaseAlpha = platform::tween::Ease::Linear;
    float overshootEaseAlpha = 1.15f;
    float DelaiLecture = 0.65f;
    float TempsPourAlphaFinalAZero = 0.25f;
    float TempsPourScaleFinalAZero = 0.35f;
    platform::Callback NextAction;

    platform::Ref<platform::GameObject> Parent;

    // Runs after (when set) and destroys the message.
    void DetruireCeFX(const platform::Callback& after);

protected:
    void Start() override;

private:
    void Fin();
};
