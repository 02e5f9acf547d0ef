#pragma once
#include "platform/Callback.h"
#include "platform/HookState.h"

// The mushroom distributor over the board: visual only, it flies a mushroom
// onto the piece of a cell. The level screen installs the animation.
class Poop_A_champi_Distri {
public:
    static inline platform::Delegate<int, int> PoopMyChampiHook{};
    static void PoopMyChampi(int i, int j) { PoopMyChampiHook(i, j); }
    static platform::HookStates Hooks() { return {{"Poop_A_champi_Distri.PoopMyChampiHook", PoopMyChampiHook.isNull()}}; }
};
