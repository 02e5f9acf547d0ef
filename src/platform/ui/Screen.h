#pragma once
#include "platform/ui/Vector.h"

namespace platform::ui {

// The pixel size of the current engine's screen, the size canvases lay out to.
// The window backend sets it on start and on every resize; tests set it by hand.
class Screen {
public:
    static int width();
    static int height();
    static Vec2 size();
    static void setSize(int width, int height);
};

}  // namespace platform::ui
