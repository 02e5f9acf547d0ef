/*
 * Gives static access to the input state of the current UI system. Pointer injection updates the
 * live state at once and also queues an event, so reads are right immediately while dispatch can
 * replay the order later. Typed text, key presses and scrolling are queued without touching live
 * state; held keys, extra buttons and the touch count do the reverse.
 */
#include "platform/ui/Input.h"

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui {

namespace {
// Looked up afresh on each call, so reads and injections follow whichever UI system is current.
InputState& state() { return UiSystem::current().input(); }
}  // namespace

Vec2 Input::mousePosition() { return state().pointer; }
bool Input::pointerHeld() { return state().held[0]; }
bool Input::getMouseButton(int button) { return button >= 0 && button < 3 && state().held[button]; }
int Input::touchCount() { return state().touchCount; }
bool Input::keyHeld(std::string_view key) { return state().keysHeld.contains(key); }
// The frame flags are just read here; injecting a press does not raise them.
bool Input::pointerPressedThisFrame() { return state().pressedThisFrame; }
bool Input::pointerReleasedThisFrame() { return state().releasedThisFrame; }
bool Input::anyKeyDownThisFrame() { return state().pressedThisFrame || state().keyPressedThisFrame; }

void Input::pointerDown(Vec2 p) {
    auto& s = state();
    s.pointer = p;
    s.held[0] = true;
    s.events.push_back({InputState::Event::Kind::Down, p, {}});
}

void Input::pointerMove(Vec2 p) {
    auto& s = state();
    s.pointer = p;
    s.events.push_back({InputState::Event::Kind::Move, p, {}});
}

void Input::pointerUp(Vec2 p) {
    auto& s = state();
    s.pointer = p;
    s.held[0] = false;
    s.events.push_back({InputState::Event::Kind::Up, p, {}});
}

void Input::setTouchCount(int n) { state().touchCount = n < 0 ? 0 : n; }

// Changes the live flag without queuing an event, and ignores buttons outside 0 to 2.
void Input::setMouseButton(int button, bool held) {
    if (button >= 0 && button < 3) state().held[button] = held;
}

void Input::setKeyHeld(std::string_view key, bool held) {
    if (held)
        state().keysHeld.emplace(key);
    else if (auto it = state().keysHeld.find(key); it != state().keysHeld.end())
        state().keysHeld.erase(it);
}

void Input::typeText(std::string_view utf8) {
    state().events.push_back({InputState::Event::Kind::Text, {}, std::string(utf8)});
}
void Input::pressKey(std::string_view key) {
    state().events.push_back({InputState::Event::Kind::Key, {}, std::string(key)});
}

void Input::scroll(Vec2 delta) { state().events.push_back({InputState::Event::Kind::Scroll, delta, {}}); }

// Uses the rect's centre rather than the transform's position, which depends on the pivot. An
// object with a plain transform gives its position, and one with no transform gives zero.
Vec2 Input::screenPointOf(const GameObject& object) {
    auto* rt = dynamic_cast<RectTransform*>(object.transformOrNull());
    if (!rt) return object.transformOrNull() ? object.transformOrNull()->position().xy() : Vec2{};
    return rt->transformPoint(Vec3{rt->rect().center(), 0}).xy();
}

// Both events are queued in order, yet the pointer already reads as released on return.
void Input::tap(Vec2 p) {
    pointerDown(p);
    pointerUp(p);
}

}  // namespace platform::ui
