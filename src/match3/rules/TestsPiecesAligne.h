#pragma once
#include "match3/model/ModelItemM3.h"

// The nine scans of the match pass, in pass order, and the jelly rules of the
// shapes they find. Each scan sweeps the current board line by line from the
// top, left to right, reads the cells of the last swap and writes marks and
// the cascade flags; a scan sees the marks of the scans before it.
class TestsPiecesAligne {
public:
    static constexpr int Pink = ModelItemM3::Pink;
    static constexpr int Green = ModelItemM3::Green;
    static constexpr int Empty = ModelItemM3::Empty;
    // Jelly of a green cell reached by spreading pink, inside one run rule.
    static constexpr int GreenEaten = -2;
    // The size of a group that makes a line clearer.
    static constexpr int MixedForSuper = 5;

    static void Test5j();
    static void Test5i();
    static void Test4j();
    static void Test4i();
    static void TestCarre();
    static void Testh3();
    static void Testv3();
    static void TestAlignementX();
    static void TestsAlignementsFinaux();

    // Jelly of a matched run from its start cell, and of a matched square.
    static void Hori3JellyTest(int i, int j);
    static void Hori4JellyTest(int i, int j);
    static void Hori5JellyTest(int i, int j);
    static void Verti3JellyTest(int i, int j);
    static void Verti4JellyTest(int i, int j);
    static void Verti5JellyTest(int i, int j);
    static void CarreJellyTest(int i, int j);
};
