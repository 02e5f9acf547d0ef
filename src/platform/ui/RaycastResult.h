#pragma once
#include "platform/ui/Vector.h"

namespace platform {
class GameObject;
}

namespace platform::ui {

class Graphic;

// A graphic under a screen point; lists of them run topmost first.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    int drawIndex = 0;  // position in the draw order (higher is on top)
    Vec2 screenPosition;
};

}  // namespace platform::ui
