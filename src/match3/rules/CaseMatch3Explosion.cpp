// The cell operations that decide what an exploding group leaves behind:
// the group flood fill and its result, single-cell promotions, and the
// destruction of a cell.
#include <vector>

#include "foundation/SetTimeout.h"
#include "match3/model/LevelLinks.h"
#include "match3/rules/BoardGrid.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/CaseMatch3.h"

namespace {

// Works out what an exploding colour group leaves behind and what a destroyed cell turns into. The
// fill from a start cell marks and counts the connected candidates; AllPiecesBoum_FirstChange then
// reads those marks, spreads the jelly and promotes one cell. A promotion does not change the
// piece at once: it sets a become-on-death mark and a forced explosion, and Nullifier later turns
// the mark into the new piece type. The fill's marks must therefore still be set when the group
// explodes.
constexpr float MegaForcedDelay = 0.2f;
constexpr float SuperForcedDelay = 0.05f;

// Marks N as reached by the fill started at S.
void markComboted(const CaseMatch3& S, int& count, CaseMatch3& N) {
    // The tested mark is what ends the fill, since a tested cell is no longer a candidate. The
    // Mega count is assigned, not added: if the third cell is promised a Mega, count goes 1, 2,
    // -150, and two more cells bring it to -148.
    N.DansLeCombo = true;
    N.HaveBeenTested = true;
    if (N.breadyToBecomeMega() || N.ChangetoMegaDeath) {
        count = CaseMatch3::MegaInGroupCount;
    } else {
        count += 1;
    }
    if (N.breadyToBecomeSuper() && !N.ChangetoHoriDeath && !S.ChangetoVertiDeath) {
        CaseMatch3::CantBecomeSuperForUnaligned = true;
    }
}

}  // namespace

bool CaseMatch3::SameColorAndReadyToExplose(const CaseMatch3& Case, const CaseMatch3& Other) {
    return Case.item->item_color == Other.item->item_color && Other.ReadyToExploser_And_PasEncoreTestee();
}

// The start cell is not marked here: it is counted only if a neighbour reaches back to it while it
// is still an untested candidate. With an already tested start at the left of three ready cells of
// one colour, count rises by 2.
void CaseMatch3::VerificationCombo(int i, int j, int& count) {
    BoardGrid* g = board_ ? board_ : BoardState::Cases();
    if (!g || !g->inside(i, j)) return;
    // Depth first with an explicit stack, in the order up, left, down, right:
    // each reached cell is grown in full before its parent's next neighbour is
    // looked at, exactly as a recursive fill would, without its depth limit.
    struct Frame {
        int i, j, next;
    };
    static constexpr int di[4] = {-1, 0, 1, 0};
    static constexpr int dj[4] = {0, -1, 0, 1};
    static thread_local std::vector<Frame> stack;
    // The stack outlives the call to keep its storage; frames below base are not this call's to
    // pop.
    const std::size_t base = stack.size();
    stack.push_back({i, j, 0});
    while (stack.size() > base) {
        // Copied, because the push_back below may move the vector's storage.
        Frame f = stack.back();
        if (f.next == 4) {
            stack.pop_back();
            continue;
        }
        stack.back().next += 1;
        int ni = f.i + di[f.next];
        int nj = f.j + dj[f.next];
        if (!g->inside(ni, nj)) continue;
        CaseMatch3& N = g->at(ni, nj);
        if (SameColorAndReadyToExplose(g->at(f.i, f.j), N)) {
            markComboted(*this, count, N);
            stack.push_back({ni, nj, 0});
        }
    }
}

void CaseMatch3::CaseComboted(int& count, CaseMatch3& N) {
    markComboted(*this, count, N);
    VerificationCombo(N.i(), N.j(), count);
}

void CaseMatch3::AllPiecesBoum_FirstChange(int t, int k, int MegaChange, int color) {
    BoardGrid* g = BoardState::Cases();
    if (!g || !g->inside(t, k)) return;
    CaseMatch3* promoted = &g->at(t, k);
    bool noSwappedCellYet = true;

    bool pinkPresent = false;
    bool greenPresent = false;
    // Read before the loop below, which rewrites jelly as it goes; pink outranks green for the
    // whole group.
    g->forEachCell([&](CaseMatch3& c) {
        if (!c.DansLeCombo) return;
        pinkPresent |= c.IsPink();
        greenPresent |= c.IsGreen();
    });

    // Only the group's own cells (its start cell and the cells the fill
    // reached): a same-coloured cell visited earlier belongs to another group
    // whose special must not be undone here.
    for (int i = 0; i < g->lignes(); ++i) {
        for (int j = 0; j < g->colonnes(); ++j) {
            CaseMatch3& x = g->at(i, j);
            bool inGroup = x.DansLeCombo || (i == t && j == k);
            if (!inGroup || x.item->item_color != color) continue;
            // The first swapped cell in line order takes the promotion from the start cell; a
            // second one is treated like the rest of the group.
            if (x.HaveBeenTested && x.IsAMovedByPlayer() && noSwappedCellYet) {
                promoted = &x;
                noSwappedCellYet = false;
            } else if (x.HaveBeenTested && !x.CaseIsReadyToBecome()) {
                x.JustExplose();
            }
            if (!x.DansLeCombo) continue;
            if (pinkPresent) {
                // Order matters: pink, empty and green end as pink, pink and empty. With the two
                // tests swapped, a green cell would go to empty and then on to pink.
                if (x.JellyType() == Empty) x.JellyType(Pink);
                if (x.JellyType() == Green) x.JellyType(Empty);
            } else if (greenPresent) {
                if (x.JellyType() == Empty) x.JellyType(Green);
            }
            if (x.breadyToBecomeSuper()) x.breadyforexplosionForced(true);
            x.breadyToBecomeSuper(false);
            x.WontChangeAnymore();
        }
    }

    // Has to follow the loop, which wipes the become-on-death marks of the filled cells, the
    // promoted one included.
    if (MegaChange == 1) {
        promoted->BecomeAMega();
    } else {
        promoted->BecomeASuper();
    }
}

void CaseMatch3::BecomeAMega() {
    CaseIsReadyToBecome(false);
    ChangetoHoriDeath = false;
    ChangetoVertiDeath = false;
    ChangetoMegaDeath = true;
    breadyforexplosion(false);
    breadyforexplosionForced(true);
    ValeurBeforeExplosionForcee(MegaForcedDelay);
}

void CaseMatch3::BecomeASuper() {
    breadyToBecomeSuper(false);
    // On a cell with no earlier become-on-death mark, equal i1 and i2 give a horizontal line
    // clearer, differing ones a vertical.
    if (ClickOnACase::i1 == ClickOnACase::i2) {
        if (!ChangetoMegaDeath && !ChangetoVertiDeath) ChangetoHoriDeath = true;
        ChangetoVertiDeath = false;
    } else {
        if (!ChangetoMegaDeath && !ChangetoHoriDeath) ChangetoVertiDeath = true;
        ChangetoHoriDeath = false;
    }
    ChangetoMegaDeath = false;
    breadyforexplosionForced(true);
    ValeurBeforeExplosionForcee(SuperForcedDelay);
    breadyToBecomeMega(false);
    breadyforexplosion(false);
}

void CaseMatch3::JustExplose() {
    WontChangeAnymore();
    CaseIsReadyToBecome(false);
    breadyforexplosion(false);
    breadyforexplosionForced(true);
}

void CaseMatch3::Nullifier() {
    // A promise is honoured only while the level is not yet won; after that the cell empties like
    // an ordinary one. The marks are dropped as the new type is set, so the special's own
    // destruction later does not recreate it.
    if (HasSomethingToChangeWhenIDie() && !LevelLinks::EstGagne) {
        CantBeDestroyedForaSecond = true;
        IsAchampiJustToAffiche = false;
        SetTimeout::Add(platform::Callback::bind<&CaseMatch3::FinProtection>(this), ProtectionSeconds);
        if (ChangetoMegaDeath) {
            WontChangeAnymore();
            type(Mega);
        } else if (ChangetoHoriDeath && !breadyToBecomeMega()) {
            WontChangeAnymore();
            type(SuperHori);
        } else if (ChangetoVertiDeath && !breadyToBecomeMega()) {
            WontChangeAnymore();
            type(SuperVerti);
        }
        ChangeSprite();
    } else {
        color(0);
        type(ModelItemM3::Normal);
        IsAchampiJustToAffiche = false;
        if (MyGo && MyGo->Exists()) MyGo->SetWhiteTransparent();
        // The marks are the board's, not the piece object's: they are cleared
        // below even when the object is gone, or the cell would stay "exploding".
    }
    CaseIsReadyToExplose(false);
    IsAChampiReadyToexplode(false);
    IsAchampiJustToAffiche = false;
    CaseIsReadyToBecome(false);
}

void CaseMatch3::FinProtection() {
    if (board_ && generation_ != BoardState::Generation()) return;
    CantBeDestroyedForaSecond = false;
}

void CaseMatch3::ChangeSprite() {
    if (!MyGo || !MyGo->Exists()) return;
    // An input colour of 0 or below, as on an empty cell or a block, leaves the sprite as it was.
    int inputColor = clickOnCase->color;
    if ((inputColor > 1 && !IsMega()) || inputColor == 1) {
        MyGo->SetSprite(ClickOnACase::whatsmypiece(item->item_color, item->item_type, item->case_type));
    } else if (inputColor > 1) {
        MyGo->SetSprite(ClickOnACase::whatsmypiece(19, 1, item->case_type));
    }
}

void CaseMatch3::ComboExplosion() {
    // A ray must not destroy a cell awaiting its promotion, nor a fresh special still within its
    // 0.75 s shield.
    if (CaseIsReadyToBecome() || NotCombotable || CantBeDestroyedForaSecond) return;
    breadyforexplosionForced(true);
    ExploseAcrossBlockage = true;
}

void CaseMatch3::JellyExplosionStandard(int i, int j) {
    BoardGrid* g = BoardState::Cases();
    CaseMatch3* c = g ? g->find(i, j) : nullptr;
    if (!c) return;
    // Green goes to empty; any other jelly value, empty included, becomes pink.
    c->JellyType(c->IsGreen() ? Empty : Pink);
}

bool CaseMatch3::HaveAFallingInComboHori(int i, int j, int nbCases) {
    BoardGrid* g = BoardState::Cases();
    if (!g) return false;
    for (int k = 0; k < nbCases; ++k) {
        // With j = 3 and nbCases = 3 this looks at columns 3, 4 and 5; a cell that find does not
        // return is skipped.
        CaseMatch3* c = g->find(i, j + k);
        if (c && c->TombeRecement) return true;
    }
    return false;
}

bool CaseMatch3::HasAJellyVerti() const {
    BoardGrid* g = board_ ? board_ : BoardState::Cases();
    if (!g) return false;
    for (int r = 0; r < g->lignes(); ++r) {
        const CaseMatch3& c = g->at(r, j());
        if (c.IsPink() && !c.IsABloc()) return true;
    }
    return false;
}

bool CaseMatch3::HasAJellyHori() const {
    BoardGrid* g = board_ ? board_ : BoardState::Cases();
    if (!g) return false;
    for (int col = 0; col < g->colonnes(); ++col) {
        const CaseMatch3& c = g->at(i(), col);
        if (c.IsPink() && !c.IsABloc()) return true;
    }
    return false;
}
