#pragma once
#include "platform/Component.h"
#include "platform/ui/ComponentKind.h"

namespace platform::ui {

// Sizes its own rect to the min or preferred size of its content (its layout
// group or graphic), per axis; a scroll view's content list grows this way.
class ContentSizeFitter : public Component {
public:
    ContentSizeFitter() { addKinds(ComponentKind::ContentSizeFitter); }
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit() const { return fit_[0]; }
    void setHorizontalFit(FitMode m) { fit_[0] = m; }
    FitMode verticalFit() const { return fit_[1]; }
    void setVerticalFit(FitMode m) { fit_[1] = m; }

    void apply(int axis);

private:
    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace platform::ui
