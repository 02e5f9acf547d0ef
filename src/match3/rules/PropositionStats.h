#pragma once
#include "match3/rules/Proposition.h"

// What a swap would leave around its cells.
struct PropositionInfos {
    int combo = -1;  // a special pair's code; 0 from a neighbourhood count; -1 for a plain swap
    int all = 0;     // the group of compatible pieces around a cell, the cell included
    int lines = 0;   // the longest straight run through a cell, the cell included
};

// A swap with its measures and its rank among the hints.
struct PropositionStats {
    PropositionStats(Proposition proposition, PropositionInfos infos, int ligne)
        : proposition(proposition), infos(infos), ligne(ligne) {}

    Proposition proposition;
    PropositionInfos infos;
    int ligne;  // the lower of the two cells' lines

    // 1 to 7, the higher the better.
    int TypeMove() const {
        const int c = infos.combo;
        if (c == 7 || c == 8 || c == 9) return 7;
        if (c == 4 || c == 5 || c == 6) return 6;
        if (infos.all >= 6 || infos.lines >= 5) return 5;
        if (c == 1 || c == 2 || c == 3) return 4;
        if (infos.all >= 4) return infos.lines == 4 ? 3 : 2;
        return infos.lines == 4 ? 2 : 1;
    }
};
