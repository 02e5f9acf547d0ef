#pragma once

// The match pass the cascade loop runs once the board has settled: the nine
// scans in their order, the cleanup of the pass-only marks, and, when a match
// was found, the busy countdown and the destruction step.
class MatchPass {
public:
    static void TestQuiEstLePlusGrosCombo();
    // The nine scans alone, in order.
    static void RunScans();
    // True when the scans would find nothing: no marked cell and no three of a
    // colour in a line or four in a square. A settled board then only has the
    // scans' scratch marks cleared, which every idle frame would pay for.
    static bool NothingToScan();
};
