/*
 * Classifies a pair of cells by combining two properties, the piece's rank (Normal, Super or Mega)
 * and its family (champi or not). Each test looks both cells up again, rejects the pair if either
 * is absent, then applies the small predicates below. Three of the Mega pair tests also raise a
 * LevelLinks flag on success, so calling them merely to ask has a lasting effect.
 */
#include "match3/rules/TestsCombos.h"

#include "match3/model/LevelLinks.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/CaseMatch3.h"

namespace {

struct Pair {
    const CaseMatch3* x = nullptr;
    const CaseMatch3* y = nullptr;
    // Both cells must exist; the tests check this before dereferencing either pointer, so one side
    // off the board fails the whole pair.
    explicit operator bool() const { return x && y; }
};

Pair cells(int i, int j, int i2, int j2) {
    BoardGrid* b = BoardState::Cases();
    if (!b) return {};
    return {b->find(i, j), b->find(i2, j2)};
}

// A Normal piece is a piece: an emptied cell keeps type 1 but has no colour.
bool normalPiece(const CaseMatch3& c) { return c.IsNormal() && c.ColorSup0(); }
bool megaChampi(const CaseMatch3& c) { return c.IsMega() && c.IsAChampi(); }
bool colourBomb(const CaseMatch3& c) { return c.IsMega() && c.IsNotChampi(); }
bool sameFamily(const CaseMatch3& a, const CaseMatch3& b) {
    return (a.IsAChampi() && b.IsAChampi()) || (a.IsNotChampi() && b.IsNotChampi());
}
// Not written as the negation of sameFamily: a cell for which both family tests are false matches
// neither function.
bool mixedFamily(const CaseMatch3& a, const CaseMatch3& b) {
    return (a.IsAChampi() && b.IsNotChampi()) || (a.IsNotChampi() && b.IsAChampi());
}
// Accepts the two pieces in either order, so callers need not care which one was tapped.
bool lineAndMega(const CaseMatch3& a, const CaseMatch3& b) {
    return (a.IsASuper() && b.IsMega()) || (a.IsMega() && b.IsASuper());
}

}  // namespace

// A Mega next to an emptied cell fails: that cell still counts as Normal, but normalPiece also
// asks for a colour.
bool TestsCombos::testMegaValues(int i, int j, int i2, int j2) {
    auto p = cells(i, j, i2, j2);
    return p && ((p.x->IsMega() && normalPiece(*p.y)) || (normalPiece(*p.x) && p.y->IsMega()));
}

bool TestsCombos::testHyperDoubleMegaMushValues(int i, int j, int i2, int j2) {
    auto p = cells(i, j, i2, j2);
    if (!p || !megaChampi(*p.x) || !megaChampi(*p.y)) return false;
    // Reached only when both pieces qualify; a failed test leaves the flag as it was and does not
    // clear it.
    LevelLinks::FeedCombo9 = true;
    return true;
}

bool TestsCombos::testDoubleMegaPrizeValues(int i, int j, int i2, int j2) {
    auto p = cells(i, j, i2, j2);
    if (!p || !colourBomb(*p.x) || !colourBomb(*p.y)) return false;
    LevelLinks::FeedCombo7 = true;
    return true;
}

bool TestsCombos::testMegaMixedValues(int i, int j, int i2, int j2) {
    auto p = cells(i, j, i2, j2);
    // Two Megas of one family stop here, leaving them to the two tests above.
    if (!p || !p.x->IsMega() || !p.y->IsMega() || !mixedFamily(*p.x, *p.y)) return false;
    LevelLinks::FeedCombo8 = true;
    return true;
}

bool TestsCombos::testMegaDoubleMushroomsDont1MegaValues(int i, int j, int i2, int j2) {
    auto p = cells(i, j, i2, j2);
    return p && lineAndMega(*p.x, *p.y) && p.x->IsAChampi() && p.y->IsAChampi();
}

bool TestsCombos::testHyperDoubleExplosiveValues(int i, int j, int i2, int j2) {
    auto p = cells(i, j, i2, j2);
    return p && lineAndMega(*p.x, *p.y) && p.x->IsNotChampi() && p.y->IsNotChampi();
}

bool TestsCombos::testHyperExplosiveValues(int i, int j, int i2, int j2) {
    auto p = cells(i, j, i2, j2);
    return p && lineAndMega(*p.x, *p.y) && mixedFamily(*p.x, *p.y);
}

// Only X has to be a Super, while Y may be anything for which IsNotNormal holds. The result can
// therefore overlap testHyperExplosiveValues, so the order in which a caller asks matters; with a
// Mega as X and a Super as Y this test fails.
bool TestsCombos::testSuperExplosiveValues(int i, int j, int i2, int j2) {
    auto p = cells(i, j, i2, j2);
    return p && p.x->IsASuper() && p.y->IsNotNormal() && mixedFamily(*p.x, *p.y);
}

// Same shape as the test above but for one family, so two Supers pass exactly one of the two when
// each belongs to a single family.
bool TestsCombos::testSuperValues(int i, int j, int i2, int j2) {
    auto p = cells(i, j, i2, j2);
    return p && p.x->IsASuper() && p.y->IsNotNormal() && sameFamily(*p.x, *p.y);
}
