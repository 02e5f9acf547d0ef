/*
 * Reads and sets the screen's pixel size through the current UiSystem on every call, so no size is
 * kept here.
 */
#include "platform/ui/Screen.h"

#include "platform/Engine.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui {

int Screen::width() { return UiSystem::current().screenWidth(); }
int Screen::height() { return UiSystem::current().screenHeight(); }
Vec2 Screen::size() { return {static_cast<float>(width()), static_cast<float>(height())}; }
void Screen::setSize(int w, int h) { UiSystem::current().setScreenSize(w, h); }

}  // namespace platform::ui
