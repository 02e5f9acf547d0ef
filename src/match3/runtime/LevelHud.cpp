/*
 * Get, Install and Hooks share one slot; the hook state is true while no HUD is installed.
 */
#include "match3/runtime/LevelHud.h"

#include "platform/InstalledPort.h"

using Slot = platform::InstalledPort<LevelHud>;

LevelHud& LevelHud::Get() { return Slot::Get(); }

void LevelHud::Install(LevelHud* hud) { Slot::Install(hud); }

platform::HookStates LevelHud::Hooks() { return {{"LevelHud", !Slot::Installed()}}; }
