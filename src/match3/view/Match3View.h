#pragma once
#include <vector>

#include "app/PlaceholderView.h"
#include "match3/runtime/CreationTableau.h"
#include "platform/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

// The match-3 screen, on the root of the match-3 scene (Match3Scene).
class Match3View : public Views::PlaceholderView<Match3View> {
public:
    // The largest scale the board may take on this screen.
    static inline float ScaleMax = 1.0f;
    // The screen's board canvases; entry 1 is the one the harvest offsets are measured in.
    std::vector<platform::Ref<platform::ui::RectTransform>> CanvasTableau;
    // The screen's own background image and the canvas group it fades with.
    platform::Ref<platform::ui::Image> UIPortraitFond;
    platform::Ref<platform::ui::CanvasGroup> FondCanvas;
    // The board manager on "Canvas".
    platform::Ref<::CreationTableau> CreationTableau;
};
