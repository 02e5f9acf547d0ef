#pragma once
#include "platform/Component.h"
#include "platform/ui/ComponentKind.h"

namespace platform::ui {

// Keeps its rect at a width/height ratio: one side follows the other, or the
// rect fits inside (or covers) the parent's rect, centred on its anchors.
class AspectRatioFitter : public Component {
public:
    AspectRatioFitter() { addKinds(ComponentKind::AspectRatioFitter); }
    enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

    AspectMode aspectMode() const { return mode_; }
    void setAspectMode(AspectMode m) { mode_ = m; apply(); }
    float aspectRatio() const { return ratio_; }
    void setAspectRatio(float r) { ratio_ = r > 0.001f ? r : 0.001f; apply(); }

    // Sets the rect now (the frame's layout pass calls it too).
    void apply();

protected:
    void OnEnable() override { apply(); }

private:
    AspectMode mode_ = AspectMode::None;
    float ratio_ = 1;
};

}  // namespace platform::ui
