#pragma once
#include <vector>

// One swap the board offers: the pieces of flat cells id1 and id2 change
// places. A plain swap names first the cell that completes a line or square,
// then the cell whose piece moves into it; a pair of specials also carries the
// code of their combination.
struct Proposition {
    int id1 = 0;
    int id2 = 0;
    int combo = -1;  // -1 for a plain swap

    bool IsCombo() const { return combo >= 0; }
    // The list form: [id1, id2] or [id1, id2, code].
    std::vector<int> ToList() const {
        if (IsCombo()) return {id1, id2, combo};
        return {id1, id2};
    }
    friend bool operator==(const Proposition&, const Proposition&) = default;
};
