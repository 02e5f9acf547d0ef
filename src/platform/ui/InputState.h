#pragma once
#include <deque>
#include <set>
#include <string>

#include "platform/ui/Vector.h"

namespace platform::ui {

// The raw pointer and keyboard state of one engine, with the queue of pointer
// and key events waiting for the frame's dispatch.
struct InputState {
    // Pointer and keyboard events in the order they came.
    struct Event {
        enum class Kind { Down, Move, Up, Scroll, Text, Key } kind;
        Vec2 position;     // the point, or the scroll amount
        std::string text;  // typed UTF-8 text, or the key's name
    };

    Vec2 pointer;
    bool held[3] = {false, false, false};
    int touchCount = 0;
    std::set<std::string, std::less<>> keysHeld;
    std::deque<Event> events;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    bool keyPressedThisFrame = false;
};

}  // namespace platform::ui
