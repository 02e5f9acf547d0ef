#pragma once
#include "platform/Ref.h"
#include "platform/GameObject.h"
#include "platform/ui/Vector.h"

namespace platform::ui {

class Graphic;

// What the pointer was doing when an event went out. Screen points are pixels
// with the origin at the lower-left corner.
struct PointerEventData {
    enum class Button { Left, Right, Middle };
    int pointerId = -1;  // -1 the mouse, 0.. a touch
    Button button = Button::Left;
    Vec2 position;
    Vec2 delta;  // movement since the last frame
    Vec2 pressPosition;
    Vec2 scrollDelta;
    int clickCount = 0;
    double clickTime = 0;
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    // The object under the pointer (the one its raycast hit), the ones that
    // took the press, the drag and the hover.
    Ref<GameObject> pointerCurrentRaycast;
    Ref<GameObject> pointerPressRaycast;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerPress;
    Ref<GameObject> pointerDrag;
    Ref<GameObject> pointerEnter;
    // A handler sets it to stop the event going further (a drag forwarded to a
    // parent scroll view marks its own copy).
    bool used = false;
};

}  // namespace platform::ui
