#pragma once
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace platform::ui {

// Children one under the other, top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
protected:
    bool vertical() const override { return true; }
};

}  // namespace platform::ui
