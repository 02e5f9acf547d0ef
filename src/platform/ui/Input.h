#pragma once
#include <string>
#include <string_view>

#include "platform/ui/Vector.h"

namespace platform {
class GameObject;
}

namespace platform::ui {

// The pointer and keyboard of the current engine. State reads are live: they
// answer what the last injected or window event left. Pointer presses, moves
// and releases also queue up for the frame's event dispatch, in order, so a
// press and release between two frames still make a click.
class Input {
public:
    // --- live state
    static Vec2 mousePosition();
    static bool pointerHeld();
    static bool getMouseButton(int button);  // 0 left (the pointer), 1 right, 2 middle
    static int touchCount();
    static bool keyHeld(std::string_view key);
    // Whether the pointer went down or up during the last dispatched frame.
    static bool pointerPressedThisFrame();
    static bool pointerReleasedThisFrame();
    // Whether the pointer or any key went down during the last dispatched frame.
    static bool anyKeyDownThisFrame();

    // --- injection (window backend and tests)
    static void pointerDown(Vec2 screen);
    static void pointerMove(Vec2 screen);
    static void pointerUp(Vec2 screen);
    static void setTouchCount(int n);
    static void setMouseButton(int button, bool held);
    static void setKeyHeld(std::string_view key, bool held);
    // Text typed into the focused input field, and editing keys ("backspace",
    // "return", "escape").
    static void typeText(std::string_view utf8);
    static void pressKey(std::string_view key);
    static void scroll(Vec2 delta);

    // The screen point at the centre of an object's rect (for tests that press
    // an object by name rather than by point).
    static Vec2 screenPointOf(const GameObject& object);
    // A press and release at that point, as a tap between two frames.
    static void tap(Vec2 screen);
};

}  // namespace platform::ui
