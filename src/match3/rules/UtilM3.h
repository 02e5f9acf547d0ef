#pragma once

// The move analysis and shuffle of a flat level plan. So far only the board
// size it walks, which every board-loading reply sets.
class UtilM3 {
public:
    static inline int lignes = 0;
    static inline int colonnes = 0;
};
