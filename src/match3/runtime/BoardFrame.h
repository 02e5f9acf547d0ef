#pragma once
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/RectTransform.h"

// The level screen's objects around the board that the board's build and
// fitting use. They live with the board runtime, which stands below the
// screen; the screen's build and its HUD registry set them, each naming its
// own as a reference member (Match3ViewElements::Cadre, Match3View::ScaleMax).
struct BoardFrame {
    // The board's frame, shown as a board is built.
    static inline platform::Ref<platform::GameObject> Cadre{};
    // The level-won frame's target, centred over the board.
    static inline platform::Ref<platform::ui::RectTransform> CestGGTarget{};
    // The board's own canvas, whose room the board is fitted into.
    static inline platform::Ref<platform::ui::RectTransform> Canvas{};
    // The largest scale the screen gives the board.
    static inline float ScaleMax = 1.0f;
};
