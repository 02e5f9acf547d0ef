#pragma once

// The level screen's HUD texts: at the end of round they show only the
// mushroom count.
class UITexts {
public:
    static inline bool OnlyChampis = false;
};
