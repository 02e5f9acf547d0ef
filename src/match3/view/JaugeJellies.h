#pragma once

// The jelly gauge of the level screen: how many cells the level asks to colour.
// The jelly layer writes the total when it counts the board.
class JaugeJellies {
public:
    static inline float TotalCases = 0;
    // The gauge is frozen from the screen's start until the level's intro ends.
    static inline bool CantUpdateJauge = true;
};
