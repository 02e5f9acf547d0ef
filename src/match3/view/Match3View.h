#pragma once
#include <vector>

#include "app/PlaceholderView.h"
#include "platform/Ref.h"
#include "platform/ui/RectTransform.h"

// The match-3 screen (for now its name on the generated background).
class Match3View : public Views::PlaceholderView<Match3View> {
public:
    // The largest scale the board may take on this screen.
    static inline float ScaleMax = 1.0f;
    // The screen's board canvases; entry 1 is the one the harvest offsets are measured in.
    std::vector<platform::Ref<platform::ui::RectTransform>> CanvasTableau;
};
