// The square scan, the group scan and the removal of duplicate specials.
#include "match3/rules/BoardState.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/rules/TestsPiecesAligne.h"
#include "match3/rules/UtilsM3Alignement.h"

namespace {

// These two tests tell TestCarre which corner took part in the swap, so that the special appears
// there rather than at a fixed corner.
bool isFirstSwapped(int i, int j) { return i == ClickOnACase::i1 && j == ClickOnACase::j1; }
bool isSecondSwapped(int i, int j) { return i == ClickOnACase::i2 && j == ClickOnACase::j2; }

}  // namespace

void TestsPiecesAligne::TestCarre() {
    BoardGrid* g = BoardState::Cases();
    if (!g) return;
    // Each cell with a right and a lower neighbour is tried as the top left corner, so overlapping
    // squares are handled separately: a 2 x 3 block of one colour gives two.
    for (int r = 0; r + 1 < g->lignes(); ++r) {
        for (int c = 0; c + 1 < g->colonnes(); ++c) {
            CaseMatch3& A = g->at(r, c);
            CaseMatch3& B = g->at(r, c + 1);
            CaseMatch3& C = g->at(r + 1, c);
            CaseMatch3& D = g->at(r + 1, c + 1);
            CaseMatch3* all[4] = {&A, &B, &C, &D};
            int colour = A.color();
            if (colour < 1) continue;
            bool square = true;
            for (CaseMatch3* x : all) {
                if (x->color() != colour || x->IsMegaPrize() || x->IsABloc() || x->ChampiCantChange) square = false;
            }
            if (!square) continue;

            CarreJellyTest(r, c);
            BoardState::HavetotestExplosion = true;

            // A square has one of three outcomes, tested in this order: a Mega mark wins over a
            // piece that is not normal, and only a square with neither creates a line clearer.
            bool megaMarked = false, special = false;
            for (CaseMatch3* x : all) {
                megaMarked |= x->breadyToBecomeMega();
                special |= x->IsNotNormal();
            }
            if (megaMarked) {
                // Corners promised a Mega are kept out of the explosion, and the others are marked
                // for it.
                for (CaseMatch3* x : all) x->breadyforexplosion(!x->breadyToBecomeMega());
                continue;
            }
            if (special) {
                UtilsM3Alignement::MakeMyCarreReadyForExplosion(r, c);
                BoardState::HavetotestChute = true;
                continue;
            }
            struct At {
                CaseMatch3* cell;
                int i, j;
            };
            // The walk goes round the square, and its order counts: the first swapped cell
            // qualifies only if no corner before it did, while the second swapped cell does not
            // depend on that. With the second swapped cell at D and the first outside, D becomes
            // the line clearer and A, B and C explode.
            const At walk[4] = {{&A, r, c}, {&B, r, c + 1}, {&D, r + 1, c + 1}, {&C, r + 1, c}};
            bool qualified = false;
            for (const At& w : walk) {
                bool bySwap = isSecondSwapped(w.i, w.j) || (isFirstSwapped(w.i, w.j) && !qualified);
                if (bySwap && !w.cell->breadyToBecomeMega() && !w.cell->bCantChangeStateToSuper()) {
                    w.cell->breadyToBecomeSuper(true);
                    qualified = true;
                } else {
                    w.cell->breadyforexplosion(true);
                }
            }
            // With no qualifying corner, as when no swapped cell is in the square, A takes the
            // special. The walk has already marked A to explode, so this comes after it.
            if (!qualified) A.breadyToBecomeSuper(true);
        }
    }
}

void TestsPiecesAligne::TestAlignementX() {
    BoardGrid* g = BoardState::Cases();
    if (!g) return;
    // Only a fill marks cells of a group, so the group marks need clearing only
    // after a start cell that ran one.
    bool groupMarks = true;
    for (int i = 0; i < g->lignes(); ++i) {
        for (int j = 0; j < g->colonnes(); ++j) {
            if (groupMarks) {
                CaseMatch3::ReinitAllTested();
                groupMarks = false;
            }
            CaseMatch3& s = g->at(i, j);
            if (!s.ReadyToExploser_And_PasEncoreTestee()) continue;
            s.HaveBeenTested = true;
            // The flag is shared by all cells, so it is lowered before each fill. Otherwise a
            // value left by one group would decide for the next.
            CaseMatch3::CantBecomeSuperForUnaligned = false;
            // A start cell already promised a Mega counts like a reached one:
            // its group must not turn that Mega into a line clearer.
            int count = s.breadyToBecomeMega() || s.ChangetoMegaDeath ? CaseMatch3::MegaInGroupCount : 1;
            s.VerificationCombo(i, j, count);
            groupMarks = true;
            // Above MixedForSuper the group is changed with 1 whatever the flag says. At exactly
            // that count it is changed with 0, and only if the flag stayed down. Smaller groups
            // are left alone.
            if (count > MixedForSuper) {
                CaseMatch3::AllPiecesBoum_FirstChange(i, j, 1, s.color());
            } else if (count == MixedForSuper && !CaseMatch3::CantBecomeSuperForUnaligned) {
                CaseMatch3::AllPiecesBoum_FirstChange(i, j, 0, s.color());
            }
        }
    }
    CaseMatch3::ReinitTested();
}

void TestsPiecesAligne::TestsAlignementsFinaux() {
    BoardGrid* g = BoardState::Cases();
    if (!g) return;
    auto sameColour = [](const CaseMatch3& a, const CaseMatch3& b) { return a.color() == b.color(); };

    // Of two adjacent same-coloured Megas to be, the later in sweep order stays.
    for (int i = 0; i < g->lignes(); ++i) {
        for (int j = 0; j < g->colonnes(); ++j) {
            CaseMatch3& c = g->at(i, j);
            if (!c.breadyToBecomeMega()) continue;
            // Looking only left and up compares each pair once, from its later cell. With Megas at
            // columns 0, 1 and 2, column 1 demotes 0 and column 2 demotes 1, so 2 remains.
            for (CaseMatch3* nb : {g->find(i, j - 1), g->find(i - 1, j)}) {
                if (nb && nb->breadyToBecomeMega() && sameColour(*nb, c)) {
                    nb->breadyToBecomeMega(false);
                    nb->breadyforexplosionForced(true);
                }
            }
        }
    }
    // Of two adjacent same-coloured line clearers to be, the earlier stays.
    for (int i = 0; i < g->lignes(); ++i) {
        for (int j = 0; j < g->colonnes(); ++j) {
            CaseMatch3& c = g->at(i, j);
            // The mark is read again at each cell, so a demoted one demotes nobody. With marks at
            // columns 0, 1 and 2, column 0 demotes 1, which is then skipped, and both 0 and 2
            // remain.
            if (!c.breadyToBecomeSuper()) continue;
            for (CaseMatch3* nb : {g->find(i, j - 1), g->find(i, j + 1), g->find(i - 1, j), g->find(i + 1, j)}) {
                if (nb && nb->breadyToBecomeSuper() && sameColour(*nb, c)) {
                    nb->breadyToBecomeSuper(false);
                    // The demoted piece loses its special but still has to go with its match,
                    // hence the forced explosion mark.
                    nb->breadyforexplosionForced(true);
                }
            }
        }
    }
}
