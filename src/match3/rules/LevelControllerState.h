#pragma once
#include "platform/Callback.h"
#include "platform/HookState.h"

// The level controller's flags that the board rules read and write, and the
// controller steps they call back. The controller installs the hooks when the
// level screen starts; an uninstalled hook does nothing.
class LevelControllerState {
public:
    // The board is won: destroyed cells never become specials any more.
    static inline bool _isWin = false;
    // Set while the end of round destroys the specials and mushrooms.
    static inline bool BloqueSonExplosion = false;
    // Gravity and refill stop while set (end of round).
    static inline bool CantFallAnymore = false;
    // Raised by the special combinations, turned into a share at move end.
    static inline bool FeedCombo7 = false;
    static inline bool FeedCombo8 = false;
    static inline bool FeedCombo9 = false;

    static inline platform::Delegate<bool> UpdateMyViewHook{};
    static inline platform::Callback ApresChampisBoumsHook{};
    static inline platform::Callback RelanceLeJeuHook{};
    static inline platform::Callback JaugePartieCompleteHook{};

    static void UpdateMyView(bool ForceUpdate) { UpdateMyViewHook(ForceUpdate); }
    static void ApresChampisBoums() { ApresChampisBoumsHook(); }
    static void _RELANCELEJEU() { RelanceLeJeuHook(); }
    static void JaugePartieComplete() { JaugePartieCompleteHook(); }

    // Flags back to their values at screen start, hooks dropped.
    static void Reset();
    static platform::HookStates Hooks() {
        return {{"LevelControllerState.UpdateMyViewHook", UpdateMyViewHook.isNull()},
                {"LevelControllerState.ApresChampisBoumsHook", ApresChampisBoumsHook.isNull()},
                {"LevelControllerState.RelanceLeJeuHook", RelanceLeJeuHook.isNull()},
                {"LevelControllerState.JaugePartieCompleteHook", JaugePartieCompleteHook.isNull()}};
    }
};
