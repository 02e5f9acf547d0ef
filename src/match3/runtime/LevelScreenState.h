#pragma once
#include "platform/ui/Vector.h"

// The level screen's switches that the controller and the board set as play
// goes on and the screen's panels read each frame. They live with the board
// runtime, which stands below the screen; each panel names its own as a
// member (FondVitre::NoLevels, JaugeJellies::CantUpdateJauge, ...).
struct LevelScreenState {
    // The glass panel: no level running (its texts wait), a refresh asked,
    // its gauge emptied.
    static inline bool NoLevels = false;
    static inline bool ForceUpdateVitre = false;
    static inline bool SetJaugeNull = false;
    // The moves message in the glass: its text kept hidden, shown again.
    static inline bool DontShowTexte = true;
    static inline bool ShowMsg = false;
    // The jelly gauge: held still, rebuilt from zero.
    static inline bool CantUpdateJauge = true;
    static inline bool HasToReinit = false;
    // The centre texts go back to their start; the HUD texts refresh.
    static inline bool ReinitMesTextes = false;
    static inline bool HaveToUpdateTexts = false;
    // Every harvested mushroom still flying ends its flight at once.
    static inline bool DestroyFlyingChampis = false;
    // The "tap here" hand is playing: the board takes no tap meanwhile.
    static inline bool TapHerePlaying = false;
    // The selected cell (row, column) the cursor follows.
    static inline platform::ui::Vec2 Selection{-1, 0};
    // The board's scale, capped as the last board set it (the level menu folds to it).
    static inline float ScaleMaxPlateau = 1.0f;
};
