#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/CanvasScaler.h"

namespace Layout {

// Picks the canvas reference resolution and width-or-height match from the
// screen's aspect ratio: pillarboxed, letterboxed or standard.
class MyCanvasScaler : public platform::Component {
public:
    float matchWidthPillar = 0.9f;
    float matchWidthLetter = 0.1f;
    float matchWidthSTD = 0.5f;
    float lastAspect = 0;

protected:
    void Awake() override { canvasScaler = gameObject().getComponent<platform::ui::CanvasScaler>(); }
    void Update() override;

private:
    platform::Ref<platform::ui::CanvasScaler> canvasScaler;
};

}  // namespace Layout
