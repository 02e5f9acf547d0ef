#pragma once
#include <vector>

#include "platform/ui/Matrix4.h"
#include "platform/ui/Rect.h"

namespace platform::ui {

class Canvas;
class Graphic;
class Shadow;

// One graphic in the frame's draw order, with what the renderer needs beside
// its mesh: the canvas batch it belongs to, the alpha of its canvas groups, its
// clip rect (screen space) and its shadows.
struct DrawItem {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;   // the canvas whose batch it draws in
    int sortingOrder = 0;       // of that batch
    float groupAlpha = 1;       // canvas groups combined, 0..1
    bool clipped = false;
    Rect clipRect;              // valid when clipped
    Matrix4 localToWorld;
    std::vector<const Shadow*> shadows;  // enabled shadows on the graphic's object
};

}  // namespace platform::ui
