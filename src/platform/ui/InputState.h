#pragma once
#include <deque>
#include <set>
#include <string>

#include "platform/ui/Vector.h"

namespace platform::ui {

// The raw pointer and keyboard state of one engine, with the queue of pointer
// and key events waiting for the frame's dispatch.
struct InputState {
    struct PointerEvent {
        enum class Kind { Down, Move, Up, Scroll } kind;
        Vec2 position;
    };
    struct KeyEvent {
        std::string key;   // empty for typed text
        std::string text;  // UTF-8
    };

    Vec2 pointer;
    bool held[3] = {false, false, false};
    int touchCount = 0;
    std::set<std::string, std::less<>> keysHeld;
    std::deque<PointerEvent> pointerEvents;
    std::deque<KeyEvent> keyEvents;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
};

}  // namespace platform::ui
