#include "match3/rules/MatchPass.h"

#include "match3/rules/BoardState.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/rules/TestsPiecesAligne.h"

void MatchPass::RunScans() {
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

void MatchPass::TestQuiEstLePlusGrosCombo() {
    BoardState::HavetotestExplosion = false;
    BoardGrid* g = BoardState::Cases();
    if (!g) return;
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
