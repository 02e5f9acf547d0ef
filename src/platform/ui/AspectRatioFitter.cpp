/*
 * Resizes the object's own rect to the stored ratio, deriving one side from the other or working
 * out both from the parent's rect.
 */
#include "platform/ui/AspectRatioFitter.h"

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

void AspectRatioFitter::apply() {
    if (!isActiveAndEnabled() || mode_ == AspectMode::None) return;
    auto& rt = RectTransform::of(gameObject());
    switch (mode_) {
        case AspectMode::WidthControlsHeight:
            rt.setSizeWithCurrentAnchors(RectTransform::Axis::Vertical, rt.rect().width / ratio_);
            break;
        case AspectMode::HeightControlsWidth:
            rt.setSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, rt.rect().height * ratio_);
            break;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            rt.setAnchors({0, 0}, {1, 1});
            rt.setAnchoredPosition({});
            const Vec2 ps = rt.parentRect().size();
            Vec2 size = ps;
            const bool fit = mode_ == AspectMode::FitInParent;
            // With a 200x100 parent and ratio 1, the width taken from the height is 100, under
            // 200, so fitting gives 100x100 and enveloping 200x200.
            if ((ps.y * ratio_ < ps.x) == fit)
                size.x = ps.y * ratio_;
            else
                size.y = ps.x / ratio_;
            // The anchors span the parent, so the delta holds only the difference from its size.
            rt.setSizeDelta(size - ps);
            break;
        }
        case AspectMode::None: break;
    }
}

}  // namespace platform::ui
