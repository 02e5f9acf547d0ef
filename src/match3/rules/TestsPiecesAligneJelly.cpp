// Jelly along matched runs and squares: pink spreads along a run until a
// green cell (which it clears) or an immutable cell stops it.
#include "match3/rules/BoardState.h"
#include "match3/rules/LineRun.h"
#include "match3/rules/TestsPiecesAligne.h"
#include "match3/rules/UtilsM3Alignement.h"

namespace {

// Changes the jelly of n cells from (i, j) by one of four cases: no jelly changes nothing, jelly
// without pink turns the run green, pink without green turns it pink, and a mix spreads step by
// step. A missing board or a run that leaves it changes nothing.
void runRule(int i, int j, int n, bool alongRow, int passes) {
    BoardGrid* g = BoardState::Cases();
    if (!g) return;
    LineRun run{*g, i, j, n, alongRow};
    if (!run.onBoard()) return;

    bool anyJelly = alongRow ? UtilsM3Alignement::J_Test_Si_au_moins_1_Gelee(i, j, n)
                             : UtilsM3Alignement::I_Test_Si_au_moins_1_Gelee(i, j, n);
    bool anyPink = alongRow ? UtilsM3Alignement::J_Test_Si_au_moins_1_GeleeRose(i, j, n)
                            : UtilsM3Alignement::I_Test_Si_au_moins_1_GeleeRose(i, j, n);
    bool noGreen = alongRow ? UtilsM3Alignement::J_Test_Si_0_Gelee_Verte(i, j, n)
                            : UtilsM3Alignement::I_Test_Si_0_Gelee_Verte(i, j, n);
    if (!anyJelly) {
        // nothing to change
    } else if (!anyPink) {
        run.each([](CaseMatch3& x) { x.JellyType(TestsPiecesAligne::Green); });
    } else if (noGreen) {
        run.each([](CaseMatch3& x) { x.JellyType(TestsPiecesAligne::Pink); });
    } else {
        // Spreading right completes in one pass, spreading left gains one
        // cell per pass: the pass count covers the longest run.
        for (int p = 0; p < passes; ++p) {
            for (int k = 0; k < n; ++k) {
                // The type is read live, so a cell turned pink by k - 1 spreads in the same pass.
                // Pink, Empty, Green, Green gives Pink, Pink, GreenEaten, Green: the eaten cell is
                // not Pink, so the last Green is never reached.
                if (run.at(k).JellyType() != TestsPiecesAligne::Pink) continue;
                for (int nb : {k - 1, k + 1}) {
                    if (nb < 0 || nb >= n) continue;
                    CaseMatch3& x = run.at(nb);
                    if (x.JellyType() == TestsPiecesAligne::Empty) {
                        x.JellyType(TestsPiecesAligne::Pink);
                    } else if (x.JellyType() == TestsPiecesAligne::Green) {
                        x.JellyType(TestsPiecesAligne::GreenEaten);
                    }
                }
            }
        }
    }
    // GreenEaten becomes Empty only after the last pass. Emptied at once, the cell would be filled
    // with pink by the next pass and would no longer stop the spread.
    run.each([](CaseMatch3& x) {
        if (x.JellyType() == TestsPiecesAligne::GreenEaten) x.JellyType(TestsPiecesAligne::Empty);
    });
}

}  // namespace

// The last argument matters only to a mixed run. Pink at the far end needs n - 1 passes, so 5
// cells need 4, and each count here covers its length.
void TestsPiecesAligne::Hori3JellyTest(int i, int j) { runRule(i, j, 3, true, 4); }
void TestsPiecesAligne::Hori4JellyTest(int i, int j) { runRule(i, j, 4, true, 4); }
void TestsPiecesAligne::Hori5JellyTest(int i, int j) { runRule(i, j, 5, true, 5); }
void TestsPiecesAligne::Verti3JellyTest(int i, int j) { runRule(i, j, 3, false, 4); }
void TestsPiecesAligne::Verti4JellyTest(int i, int j) { runRule(i, j, 4, false, 4); }
void TestsPiecesAligne::Verti5JellyTest(int i, int j) { runRule(i, j, 5, false, 5); }

void TestsPiecesAligne::CarreJellyTest(int i, int j) {
    BoardGrid* g = BoardState::Cases();
    if (!g || !g->inside(i, j) || !g->inside(i + 1, j + 1)) return;
    // A, C, D, B.
    CaseMatch3* cells[4] = {&g->at(i, j), &g->at(i + 1, j), &g->at(i + 1, j + 1), &g->at(i, j + 1)};
    // Both flags are settled before the first write, so changing one corner cannot alter the case
    // chosen for the others.
    bool anyJelly = false, anyPink = false;
    for (CaseMatch3* c : cells) {
        anyJelly |= c->JellyType() >= 0;
        anyPink |= c->IsPink();
    }
    if (!anyJelly) return;
    for (CaseMatch3* c : cells) {
        // Unlike a run, the square has no stopping cell: with one pink corner, Pink, Green, Empty,
        // Empty becomes Pink, Empty, Pink, Pink.
        if (anyPink) {
            c->JellyType(c->IsGreen() ? Empty : Pink);
        } else if (c->IsEmptyJelly()) {
            c->JellyType(Green);
        }
    }
}
