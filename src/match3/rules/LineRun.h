#pragma once
#include "match3/rules/BoardGrid.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/rules/ClickOnACase.h"

// A run of n cells from [i, j], along a row ([i, j] .. [i, j+n-1]) or along a
// column ([i, j] .. [i+n-1, j]).
struct LineRun {
    BoardGrid& board;
    int i;
    int j;
    int n;
    bool alongRow;

    int iAt(int k) const { return alongRow ? i : i + k; }
    int jAt(int k) const { return alongRow ? j + k : j; }
    CaseMatch3& at(int k) const { return board.at(iAt(k), jAt(k)); }
    bool onBoard() const { return n > 0 && board.inside(i, j) && board.inside(iAt(n - 1), jAt(n - 1)); }

    // Whether the cell's line or column is the run's.
    bool inLineOf(int ci, int cj) const { return alongRow ? ci == i : cj == j; }
    // Position of [ci, cj] in the run, or -1.
    int indexOf(int ci, int cj) const {
        if (!inLineOf(ci, cj)) return -1;
        int k = alongRow ? cj - j : ci - i;
        return k >= 0 && k < n ? k : -1;
    }
    int indexOfFirstSwapped() const { return indexOf(ClickOnACase::i1, ClickOnACase::j1); }
    int indexOfSecondSwapped() const { return indexOf(ClickOnACase::i2, ClickOnACase::j2); }

    template <class P>
    bool any(P&& p) const {
        for (int k = 0; k < n; ++k)
            if (p(at(k))) return true;
        return false;
    }
    template <class F>
    void each(F&& f) const {
        for (int k = 0; k < n; ++k) f(at(k));
    }
};
