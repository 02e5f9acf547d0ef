#pragma once
#include "platform/Component.h"
#include "platform/ui/Vector.h"

namespace platform::ui {

// Scales a root canvas to the screen. In ScaleWithScreenSize mode the factor
// blends, in log space, the screen-to-reference ratios of the width (match 0)
// and the height (match 1), so a 768x1024 design fits any phone.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode() const { return mode_; }
    void setUiScaleMode(ScaleMode m) { mode_ = m; refit(); }
    Vec2 referenceResolution() const { return reference_; }
    void setReferenceResolution(Vec2 r) { reference_ = r; refit(); }
    ScreenMatchMode screenMatchMode() const { return matchMode_; }
    void setScreenMatchMode(ScreenMatchMode m) { matchMode_ = m; refit(); }
    float matchWidthOrHeight() const { return match_; }
    // Kept as given; the factor clamps it to 0..1.
    void setMatchWidthOrHeight(float m) { match_ = m; refit(); }
    float constantScaleFactor() const { return constantFactor_; }
    void setConstantScaleFactor(float f) { constantFactor_ = f; refit(); }
    float referencePixelsPerUnit() const { return referencePpu_; }
    void setReferencePixelsPerUnit(float v) { referencePpu_ = v; }

    float scaleFactorFor(Vec2 screen) const;

    static constexpr Vec2 kGameReference{768, 1024};

protected:
    void OnEnable() override { refit(); }
    void OnDisable() override { refit(); }

private:
    void refit();
    ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
    Vec2 reference_ = kGameReference;
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float match_ = 0;
    float constantFactor_ = 1;
    float referencePpu_ = 100;
};

}  // namespace platform::ui
