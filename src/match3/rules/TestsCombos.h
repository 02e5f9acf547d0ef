#pragma once

// Whether the swap of two neighbouring pieces is a special combination, kind
// by kind. X = [i, j] is the tapped neighbour, Y = [i2, j2] the piece selected
// first. The tests only read the board; three raise a share flag of the level
// controller when they pass. Cells off the board never pass.
class TestsCombos {
public:
    static bool testMegaValues(int i, int j, int i2, int j2);
    static bool testHyperDoubleMegaMushValues(int i, int j, int i2, int j2);
    static bool testDoubleMegaPrizeValues(int i, int j, int i2, int j2);
    static bool testMegaMixedValues(int i, int j, int i2, int j2);
    static bool testMegaDoubleMushroomsDont1MegaValues(int i, int j, int i2, int j2);
    static bool testHyperDoubleExplosiveValues(int i, int j, int i2, int j2);
    static bool testHyperExplosiveValues(int i, int j, int i2, int j2);
    static bool testSuperExplosiveValues(int i, int j, int i2, int j2);
    static bool testSuperValues(int i, int j, int i2, int j2);
};
