/*
 * Get, Install and Hooks share one slot; the hook state is true while no menu is installed.
 */
#include "match3/runtime/LevelMenu.h"

#include "platform/InstalledPort.h"

using Slot = platform::InstalledPort<LevelMenu>;

LevelMenu& LevelMenu::Get() { return Slot::Get(); }

void LevelMenu::Install(LevelMenu* menu) { Slot::Install(menu); }

platform::HookStates LevelMenu::Hooks() { return {{"LevelMenu", !Slot::Installed()}}; }
