#pragma once
#include "platform/HookState.h"

// What the level controller asks of the level screen's sliding menu, which
// stands above it: the fast folds and unfolds around the level's steps. The
// level screen installs its own at start-up and when its scene is built;
// until then there is no menu and every call does nothing.
class LevelMenu {
public:
    virtual ~LevelMenu() = default;

    // Whether a menu is on screen.
    virtual bool Present() { return false; }
    // Folds at once.
    virtual void FoldFast() {}
    // Unfolds fast, then plays the step effect (ControllerM3's step codes).
    virtual void UnfoldFast(int /*action*/, bool /*haveButtons*/, bool /*destroyBonus*/) {}
    // Folds or unfolds as the level's state asks.
    virtual void Manage() {}
    // Its panel goes inactive.
    virtual void DeactivatePanel() {}

    // The installed menu, or the one that does nothing.
    static LevelMenu& Get();
    // The screen's menu; it must outlive the program (a static of its owner).
    static void Install(LevelMenu* menu);
    static platform::HookStates Hooks();
};
