/*
 * Turns a settled board into marks and then acts on them. A cheap read-only sweep first decides
 * whether the scans can be skipped; otherwise they mark cells and raise
 * BoardState::HavetotestExplosion, and that flag decides whether destruction starts. Scans pass
 * information to later ones through the marks on the cells, so their order is part of the result.
 */
#include "match3/rules/MatchPass.h"

#include "match3/rules/BoardState.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/rules/TestsPiecesAligne.h"

void MatchPass::RunScans() {
    // Longer runs go first because they contain shorter ones: five in columns 0 to 4 is found
    // again by the four-cell scan at columns 0 and 1, which then respects the marks already set.
    TestsPiecesAligne::Test5j();
    TestsPiecesAligne::Test5i();
    TestsPiecesAligne::Test4j();
    TestsPiecesAligne::Test4i();
    TestsPiecesAligne::TestCarre();
    TestsPiecesAligne::Testh3();
    TestsPiecesAligne::Testv3();
    TestsPiecesAligne::TestAlignementX();
    TestsPiecesAligne::TestsAlignementsFinaux();
}

bool MatchPass::NothingToScan() {
    BoardGrid* g = BoardState::Cases();
    if (!g) return true;
    const int L = g->lignes(), C = g->colonnes();
    for (int i = 0; i < L; ++i) {
        for (int j = 0; j < C; ++j) {
            const CaseMatch3& c = g->at(i, j);
            if (c.GonnaChangeOrExplose()) return false;
            const int colour = c.color();
            if (colour < 1) continue;
            // Looking right and down is enough, since a run or square is met at its top-left cell.
            if (j + 2 < C && g->at(i, j + 1).color() == colour && g->at(i, j + 2).color() == colour) return false;
            if (i + 2 < L && g->at(i + 1, j).color() == colour && g->at(i + 2, j).color() == colour) return false;
            if (i + 1 < L && j + 1 < C && g->at(i, j + 1).color() == colour && g->at(i + 1, j).color() == colour &&
                g->at(i + 1, j + 1).color() == colour)
                return false;
        }
    }
    return true;
}

void MatchPass::TestQuiEstLePlusGrosCombo() {
    // Cleared first because the line scans raise it and do not lower it; a leftover true would
    // start a destruction without a match.
    BoardState::HavetotestExplosion = false;
    BoardGrid* g = BoardState::Cases();
    if (!g) return;
    if (NothingToScan()) {
        // What the scans would have left: their scratch marks cleared.
        g->forEachCell([](CaseMatch3& c) {
            c.HaveBeenTested = false;
            c.bCantChangeStateToSuper(false);
            c.CantChangeForUnaligned = false;
            c.DansLeCombo = false;
        });
        return;
    }
    RunScans();
    g->forEachCell([](CaseMatch3& c) {
        // A cell to be promoted is turned into its special, not exploded.
        if (c.CaseIsReadyToBecome()) c.CaseIsReadyToExplose(false);
        c.bCantChangeStateToSuper(false);
        c.HaveBeenTested = false;
    });
    if (BoardState::HavetotestExplosion) {
        BoardState::Actualdelaibeforenextaction = BoardState::delaibeforenextaction;
        BoardState::DestructionAlignements(true);
    }
}
