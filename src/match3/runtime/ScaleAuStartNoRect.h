#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Transform.h"

// Shows and hides its object by scaling it: the level flow calls _Show and
// _Hide on the board canvas and on the glass panel. A new call starts from the
// current scale and does not stop a tween already running.
class ScaleAuStartNoRect : public platform::Component {
public:
    static constexpr float DelaiInitial = 1.2f;
    static constexpr float DureeHide = 0.12f;

    float SpeedAppearing = 0.47f;
    float ValueScaleFinal = 1;
    // Scale the object's transform; when false, its UI rectangle.
    bool HaveAtransform = true;
    // When false the object shows itself when it starts.
    bool HaveToWaitForACallToShow = false;

    // The delay is not used: the show always starts at once.
    void _Show(float Delai);
    // Does nothing before a first _Show. On a rectangle it also removes the
    // level-won frame.
    void _Hide();

    // The transform it scales; its own when unset. A root canvas is refitted
    // to the screen every frame, so the board canvas scales its content instead.
    platform::Ref<platform::ui::Transform> Cible{};
    platform::ui::Transform* Echelle() { return Cible ? Cible.get() : gameObject().transformOrNull(); }
    platform::Ref<platform::ui::Transform> mytransform;
    platform::Ref<platform::ui::RectTransform> MyRectTransform;
    // Bubbles shown SpeedAppearing + 1.25 s after a show and hidden 0.12 s
    // after a hide; optional.
    platform::Ref<platform::GameObject> Bubulles;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ShowBubulles();
    void HideBubulles();
};
