// The six line scans: runs of five, four and three along rows and columns.
#include "match3/rules/TestsPiecesAligne.h"

#include "match3/rules/BoardState.h"
#include "match3/rules/LineRun.h"
#include "match3/rules/UtilsM3Alignement.h"

namespace {

constexpr float ShortForcedDelay = 0.05f;

using JellyRule = void (*)(int, int);
using Placement = void (*)(const LineRun&);

// The swapped cell whose line holds the run: the first, else the second;
// false when the run lies in neither's line.
bool swappedCellOfLine(const LineRun& run, int& si, int& sj) {
    if (run.inLineOf(ClickOnACase::i1, ClickOnACase::j1)) {
        si = ClickOnACase::i1;
        sj = ClickOnACase::j1;
        return true;
    }
    if (run.inLineOf(ClickOnACase::i2, ClickOnACase::j2)) {
        si = ClickOnACase::i2;
        sj = ClickOnACase::j2;
        return true;
    }
    return false;
}

// Runs of five of Normal pieces, in the line of a swapped cell: the swapped
// cell becomes the Mega, or when it lies outside the run the second cell
// becomes one on its death.
void fiveAroundSwappedCell(const LineRun& run, int si, int sj) {
    int k = run.indexOf(si, sj);
    for (int m = 0; m < run.n; ++m) {
        if (m == k) continue;
        run.at(m).breadyforexplosion(true);
        run.at(m).bCantChangeStateToSuper(true);
    }
    if (k >= 0) {
        run.at(k).breadyToBecomeMega(true);
    } else {
        UtilsM3Alignement::FallbackMega(run.at(1));
    }
}

void placeFiveAlongRow(const LineRun& run) {
    int si, sj;
    if (swappedCellOfLine(run, si, sj)) {
        fiveAroundSwappedCell(run, si, sj);
    } else if (CaseMatch3::HaveAFallingInComboHori(run.i, run.j, run.n)) {
        UtilsM3Alignement::J_1stBingoMegaOtherExplose(run.i, run.j, run.n);
    } else {
        UtilsM3Alignement::J_1stMegaOtherExplose(run.i, run.j, run.n);
    }
}

void placeFiveAlongColumn(const LineRun& run) {
    int si, sj;
    if (swappedCellOfLine(run, si, sj)) {
        fiveAroundSwappedCell(run, si, sj);
    } else {
        UtilsM3Alignement::I_1stMegaOtherExplose(run.i, run.j, run.n);
    }
}

void placeFour(const LineRun& run) {
    int si, sj;
    if (!swappedCellOfLine(run, si, sj)) {
        if (!run.alongRow) {
            UtilsM3Alignement::I_1stSuperOtherExplose(run.i, run.j, run.n);
        } else if (CaseMatch3::HaveAFallingInComboHori(run.i, run.j, run.n)) {
            UtilsM3Alignement::J_1stBingoSuperOtherExplose(run.i, run.j, run.n);
        } else {
            UtilsM3Alignement::J_1stSuperOtherExplose(run.i, run.j, run.n);
        }
        return;
    }
    // A run already holding a Mega to be made is covered: it makes no line clearer.
    bool covered = run.any([](const CaseMatch3& x) { return x.breadyToBecomeMega() || x.ChangetoMegaDeath; });
    int k = run.indexOf(si, sj);
    bool swapHorizontal = ClickOnACase::i1 == ClickOnACase::i2;
    for (int m = 0; m < run.n; ++m) {
        CaseMatch3& x = run.at(m);
        if (m == k && !x.breadyToBecomeMega() && !x.bCantChangeStateToSuper()) {
            UtilsM3Alignement::OnDeathLineClearer(x, swapHorizontal);
            UtilsM3Alignement::ForceExplosion(x, ShortForcedDelay);
            covered = true;
        } else if (m == k && x.bCantChangeStateToSuper()) {
            // already taken by a run of five
        } else {
            x.breadyforexplosion(true);
        }
    }
    if (covered) return;
    CaseMatch3& start = run.at(0);
    // A start cell taken by a run of five makes no line clearer; the scan goes
    // on with the next start cell.
    if (start.bCantChangeStateToSuper()) return;
    UtilsM3Alignement::OnDeathLineClearer(start, run.alongRow);
    UtilsM3Alignement::ForceExplosion(start, ShortForcedDelay);
}

void placeThree(const LineRun& run) {
    run.each([](CaseMatch3& x) {
        if (!x.breadyToBecomeMega() && !x.breadyToBecomeSuper()) x.breadyforexplosion(true);
    });
}

void lineScan(int n, bool alongRow, JellyRule jelly, Placement place) {
    BoardGrid* g = BoardState::Cases();
    if (!g) return;
    int iEnd = alongRow ? g->lignes() : g->lignes() - n + 1;
    int jEnd = alongRow ? g->colonnes() - n + 1 : g->colonnes();
    for (int i = 0; i < iEnd; ++i) {
        for (int j = 0; j < jEnd; ++j) {
            if (g->at(i, j).color() < 1) continue;
            bool aligned = alongRow ? UtilsM3Alignement::JXCasesAligned(i, j, n)
                                    : UtilsM3Alignement::IXCasesAligned(i, j, n);
            if (!aligned) continue;
            jelly(i, j);
            BoardState::HavetotestExplosion = true;
            bool special = alongRow ? UtilsM3Alignement::JX_At_Least_1_NotNormal(i, j, n)
                                    : UtilsM3Alignement::IX_At_Least_1_NotNormal(i, j, n);
            if (special) {
                if (alongRow) {
                    UtilsM3Alignement::JX_Make_My_X_Ready_For_Explosion_Forced(i, j, n);
                } else {
                    UtilsM3Alignement::IX_Make_My_X_Ready_For_Explosion_Forced(i, j, n);
                }
                BoardState::HavetotestChute = true;
                continue;
            }
            place(LineRun{*g, i, j, n, alongRow});
        }
    }
}

}  // namespace

void TestsPiecesAligne::Test5j() { lineScan(5, true, &Hori5JellyTest, &placeFiveAlongRow); }
void TestsPiecesAligne::Test5i() { lineScan(5, false, &Verti5JellyTest, &placeFiveAlongColumn); }
void TestsPiecesAligne::Test4j() { lineScan(4, true, &Hori4JellyTest, &placeFour); }
void TestsPiecesAligne::Test4i() { lineScan(4, false, &Verti4JellyTest, &placeFour); }
void TestsPiecesAligne::Testh3() { lineScan(3, true, &Hori3JellyTest, &placeThree); }
void TestsPiecesAligne::Testv3() { lineScan(3, false, &Verti3JellyTest, &placeThree); }
