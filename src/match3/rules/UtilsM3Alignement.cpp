/*
 * Marks the cells of a match run or a 2x2 square to explode, to become a special, or to turn into
 * one on death. The row and column methods go through withRun, which builds the LineRun for shared
 * helpers. The question methods just read cells, while the marking ones set flags that later calls
 * test, so their order matters. In forced runs and squares the player's last swap, read from
 * ClickOnACase, decides which cell gets the special.
 */
#include "match3/rules/UtilsM3Alignement.h"

#include "match3/rules/BoardState.h"
#include "match3/rules/LineRun.h"

namespace {

constexpr float ShortForcedDelay = 0.05f;

// Returns otherwise, without calling f, when there is no board or the run is not on it, so f may
// index cells unchecked. That parameter has f's return type and cannot be void, which is why the
// marking lambdas return a dummy 0.
template <class F>
auto withRun(int i, int j, int n, bool alongRow, F&& f, decltype(f(std::declval<LineRun&>())) otherwise) {
    BoardGrid* g = BoardState::Cases();
    if (!g) return otherwise;
    LineRun run{*g, i, j, n, alongRow};
    if (!run.onBoard()) return otherwise;
    return f(run);
}

// The start cell sets the colour, and a colour below 1 cannot match. One cell that differs, is
// blocked or is already marked rejects the run: colours 3, 3, 4 give false at the third cell.
bool aligned(const LineRun& run) {
    const CaseMatch3& s = run.at(0);
    int c = s.color();
    if (s.ChampiGoingToExplode() || c < 1 || s.IsMegaPrize()) return false;
    return !run.any([c](const CaseMatch3& x) {
        return x.color() != c || x.IsMegaPrize() || x.IsABloc() || x.ChampiCantChange || x.ChampiGoingToExplode() ||
               x.ChangetoMegaDeath;
    });
}

void forcedRun(const LineRun& run) {
    bool lineJelly = run.any([](const CaseMatch3& x) {
        return (x.IsASuperHorizontal() && x.HasAJellyHori()) || (x.IsASuperVertical() && x.HasAJellyVerti());
    });
    if (lineJelly) run.each([](CaseMatch3& x) { CaseMatch3::JellyExplosionStandard(x.i(), x.j()); });
    run.each([](CaseMatch3& x) { x.breadyforexplosionForced(true); });

    // The swapped cell takes the special, the first one before the second. With neither in the run
    // k stays negative and cell 0 is used.
    int k = run.indexOfFirstSwapped();
    if (k < 0) k = run.indexOfSecondSwapped();
    if (run.n == 5) {
        CaseMatch3& t = run.at(k < 0 ? 0 : k);
        // Five in a run overwrites a line clearer promised earlier, while a run of four leaves a
        // cell alone that already has a change waiting.
        t.ChangetoHoriDeath = false;
        t.ChangetoVertiDeath = false;
        t.ChangetoMegaDeath = true;
    } else if (run.n == 4) {
        if (k >= 0) {
            CaseMatch3& t = run.at(k);
            // The clearer follows the swap, not the run: swapping [3,2] with [3,3] gives i1 == i2,
            // so it is horizontal even when the four cells form a column.
            if (!t.HasSomethingToChangeWhenIDie())
                UtilsM3Alignement::OnDeathLineClearer(t, ClickOnACase::i1 == ClickOnACase::i2);
        } else {
            CaseMatch3& t = run.at(0);
            if (!t.HasSomethingToChangeWhenIDie()) {
                if (run.alongRow) {
                    t.ChangetoHoriDeath = true;
                } else {
                    t.ChangetoVertiDeath = true;
                }
            }
        }
    }
}

// The special at the run's cell k (or the first recently landed one when k is
// -1); every other cell explodes, barred and kept out of the group scan.
void megaOtherExplose(const LineRun& run, int k) {
    // If no cell landed recently k stays -1, which matches no index, so the whole run explodes
    // without a Mega.
    if (k < 0) {
        for (int m = 0; m < run.n; ++m)
            if (run.at(m).TombeRecement) {
                k = m;
                break;
            }
    }
    for (int m = 0; m < run.n; ++m) {
        CaseMatch3& x = run.at(m);
        if (m == k) {
            x.breadyToBecomeMega(true);
        } else {
            x.breadyforexplosion(true);
            x.bCantChangeStateToSuper(true);
            x.CantChangeForUnaligned = true;
        }
    }
}

// Promotions must be set before this runs, since it tells the promoted cell from the others by
// those marks.
void explodeUnpromoted(const LineRun& run) {
    run.each([](CaseMatch3& x) {
        if (!x.breadyToBecomeMega() && !x.breadyToBecomeSuper()) x.breadyforexplosion(true);
    });
}

bool anyJelly(const LineRun& r) {
    return r.any([](const CaseMatch3& x) { return x.JellyType() >= 0; });
}
bool anyPink(const LineRun& r) {
    return r.any([](const CaseMatch3& x) { return x.IsPink(); });
}
bool noGreen(const LineRun& r) {
    return !r.any([](const CaseMatch3& x) { return x.IsGreen(); });
}

}  // namespace

void UtilsM3Alignement::OnDeathLineClearer(CaseMatch3& c, bool horizontal) {
    bool other = horizontal ? c.ChangetoVertiDeath : c.ChangetoHoriDeath;
    // A cell promised the Mega or the other orientation gets no second promise: with
    // ChangetoVertiDeath set, a horizontal request returns here before ChangetoHoriDeath is
    // written.
    if (c.ChangetoMegaDeath || other) {
        c.WontChangeAnymore();
        return;
    }
    c.ChangetoHoriDeath = horizontal;
    c.ChangetoVertiDeath = !horizontal;
    c.ChangetoMegaDeath = false;
}

void UtilsM3Alignement::ForceExplosion(CaseMatch3& c, float delay) {
    c.breadyforexplosionForced(true);
    c.ValeurBeforeExplosionForcee(delay);
}

void UtilsM3Alignement::FallbackMega(CaseMatch3& c) {
    // An earlier line clearer gives way to the Mega, and the bar below stops the Super operations
    // from promoting the cell during its short delay.
    c.ChangetoHoriDeath = false;
    c.ChangetoVertiDeath = false;
    c.ChangetoMegaDeath = true;
    c.bCantChangeStateToSuper(true);
    ForceExplosion(c, ShortForcedDelay);
}

bool UtilsM3Alignement::JXCasesAligned(int i, int j, int n) {
    return withRun(i, j, n, true, [](LineRun& r) { return aligned(r); }, false);
}
bool UtilsM3Alignement::IXCasesAligned(int i, int j, int n) {
    return withRun(i, j, n, false, [](LineRun& r) { return aligned(r); }, false);
}

bool UtilsM3Alignement::JX_At_Least_1_NotNormal(int i, int j, int n) {
    return withRun(i, j, n, true, [](LineRun& r) { return r.any([](const CaseMatch3& x) { return x.IsNotNormal(); }); },
                   false);
}
bool UtilsM3Alignement::IX_At_Least_1_NotNormal(int i, int j, int n) {
    return withRun(i, j, n, false, [](LineRun& r) { return r.any([](const CaseMatch3& x) { return x.IsNotNormal(); }); },
                   false);
}

void UtilsM3Alignement::JX_Make_My_X_Ready_For_Explosion_Forced(int i, int j, int n) {
    withRun(i, j, n, true, [](LineRun& r) { forcedRun(r); return 0; }, 0);
}
void UtilsM3Alignement::IX_Make_My_X_Ready_For_Explosion_Forced(int i, int j, int n) {
    withRun(i, j, n, false, [](LineRun& r) { forcedRun(r); return 0; }, 0);
}

void UtilsM3Alignement::J_1stMegaOtherExplose(int i, int j, int n) {
    // Index 2 is the middle of a run of five; runs of one or two fall back to cell 0 to stay
    // inside the run.
    withRun(i, j, n, true, [](LineRun& r) { megaOtherExplose(r, r.n > 2 ? 2 : 0); return 0; }, 0);
}
void UtilsM3Alignement::J_1stBingoMegaOtherExplose(int i, int j, int n) {
    withRun(i, j, n, true, [](LineRun& r) { megaOtherExplose(r, -1); return 0; }, 0);
}
void UtilsM3Alignement::I_1stMegaOtherExplose(int i, int j, int n) {
    withRun(i, j, n, false, [](LineRun& r) { megaOtherExplose(r, 0); return 0; }, 0);
}

void UtilsM3Alignement::J_1stSuperOtherExplose(int i, int j, int n) {
    withRun(i, j, n, true,
            [](LineRun& r) {
                // Cell 2 is refused when it is already a Mega, barred, or promised a Mega on
                // death; it then explodes with the others unless it is already promoted.
                if (r.n > 2) {
                    CaseMatch3& x = r.at(2);
                    if (!x.breadyToBecomeMega() && !x.bCantChangeStateToSuper() && !x.ChangetoMegaDeath)
                        x.breadyToBecomeSuper(true);
                }
                explodeUnpromoted(r);
                return 0;
            },
            0);
}

void UtilsM3Alignement::J_1stBingoSuperOtherExplose(int i, int j, int n) {
    withRun(i, j, n, true,
            [](LineRun& r) {
                bool placed = false;
                r.each([&](CaseMatch3& x) {
                    // The first landed cell that passes the tests takes the one clearer, and
                    // placed sends later landed cells on to the plain forced explosion below.
                    if (!placed && x.TombeRecement) {
                        if (!x.breadyToBecomeMega() && !x.bCantChangeStateToSuper() && !x.ChangetoMegaDeath) {
                            OnDeathLineClearer(x, false);
                            x.breadyforexplosionForced(true);
                            placed = true;
                        }
                        return;
                    }
                    if (!x.breadyToBecomeMega() && !x.breadyToBecomeSuper()) x.breadyforexplosionForced(true);
                });
                return 0;
            },
            0);
}

void UtilsM3Alignement::I_1stSuperOtherExplose(int i, int j, int n) {
    withRun(i, j, n, false,
            [](LineRun& r) {
                CaseMatch3& x = r.at(0);
                if (!x.breadyToBecomeMega() && !x.bCantChangeStateToSuper()) x.breadyToBecomeSuper(true);
                explodeUnpromoted(r);
                return 0;
            },
            0);
}

bool UtilsM3Alignement::J_Test_Si_au_moins_1_Gelee(int i, int j, int n) {
    return withRun(i, j, n, true, [](LineRun& r) { return anyJelly(r); }, false);
}
bool UtilsM3Alignement::I_Test_Si_au_moins_1_Gelee(int i, int j, int n) {
    return withRun(i, j, n, false, [](LineRun& r) { return anyJelly(r); }, false);
}
bool UtilsM3Alignement::J_Test_Si_au_moins_1_GeleeRose(int i, int j, int n) {
    return withRun(i, j, n, true, [](LineRun& r) { return anyPink(r); }, false);
}
bool UtilsM3Alignement::I_Test_Si_au_moins_1_GeleeRose(int i, int j, int n) {
    return withRun(i, j, n, false, [](LineRun& r) { return anyPink(r); }, false);
}
bool UtilsM3Alignement::J_Test_Si_0_Gelee_Verte(int i, int j, int n) {
    // An empty run holds no green jelly, hence true. The fallback is true as well, so a missing
    // board or a run off it also answers true, unlike the other jelly questions.
    if (n <= 0) return true;
    return withRun(i, j, n, true, [](LineRun& r) { return noGreen(r); }, true);
}
bool UtilsM3Alignement::I_Test_Si_0_Gelee_Verte(int i, int j, int n) {
    if (n <= 0) return true;
    return withRun(i, j, n, false, [](LineRun& r) { return noGreen(r); }, true);
}

void UtilsM3Alignement::MakeMyCarreReadyForExplosion(int i, int j) {
    BoardGrid* g = BoardState::Cases();
    if (!g || !g->inside(i, j) || !g->inside(i + 1, j + 1)) return;
    CaseMatch3* square[4] = {&g->at(i, j), &g->at(i, j + 1), &g->at(i + 1, j), &g->at(i + 1, j + 1)};
    for (CaseMatch3* c : square) c->breadyforexplosionForced(true);

    auto inSquare = [&](int ci, int cj) { return ci >= i && ci <= i + 1 && cj >= j && cj <= j + 1; };
    CaseMatch3* target = nullptr;
    bool bySwap = false;
    if (inSquare(ClickOnACase::i1, ClickOnACase::j1)) {
        target = &g->at(ClickOnACase::i1, ClickOnACase::j1);
        bySwap = true;
    } else if (inSquare(ClickOnACase::i2, ClickOnACase::j2)) {
        target = &g->at(ClickOnACase::i2, ClickOnACase::j2);
        bySwap = true;
    } else {
        target = square[0];
    }
    // The four explosion marks are already set, so returning here skips just the new clearer and
    // keeps the change the cell was waiting for.
    if (target->HasSomethingToChangeWhenIDie()) return;
    if (bySwap) {
        OnDeathLineClearer(*target, ClickOnACase::i1 == ClickOnACase::i2);
    } else {
        // No swap means no direction to follow, so the clearer is horizontal.
        target->ChangetoHoriDeath = true;
    }
}
