/*
 * Turns a screen size into a canvas scale factor, and refits the canvas on the same object when a
 * setting changes.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"

namespace platform::ui {

float CanvasScaler::scaleFactorFor(Vec2 screen) const {
    if (mode_ == ScaleMode::ConstantPixelSize) return constantFactor_;
    // Keeps zero out of the divisions and logarithms below.
    if (reference_.x <= 0 || reference_.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    const float rw = screen.x / reference_.x, rh = screen.y / reference_.y;
    switch (matchMode_) {
        case ScreenMatchMode::Expand: return std::min(rw, rh);
        case ScreenMatchMode::Shrink: return std::max(rw, rh);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    const float m = std::clamp(match_, 0.0f, 1.0f);
    const float lw = std::log2(rw), lh = std::log2(rh);
    // Ratios 2 and 0.5 at match 0.5 average to 2^0 = 1; a linear blend would give 1.25.
    return std::exp2(lw + (lh - lw) * m);
}

void CanvasScaler::refit() {
    if (auto* c = gameObject().getComponent<Canvas>()) c->fitToScreen();
}

}  // namespace platform::ui
