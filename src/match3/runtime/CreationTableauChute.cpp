// CreationTableau: one gravity pass (straight falls, diagonal slides past
// blockers, refill of the columns from above) and the second half of the
// double mushroom-Mega combination, which waits for a pass where nothing moved.
#include "foundation/SetTimeout.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/BoardGrid.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/rules/ClickOnACase.h"
#include "match3/runtime/ChutePiece.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/CreationTableau.h"
#include "platform/GameObject.h"

namespace {

using BS = BoardState;

// Delay given to SetTimeout between the quiet pass that finds a marked cell and the second blast.
constexpr float MegaMushAttente = 1.0f;

// Gives null when the cell has no view or its view no longer exists, so the board logic below
// carries on without one.
PieceView* liveView(CaseMatch3& c) { return c.MyGo && c.MyGo->Exists() ? c.MyGo.get() : nullptr; }

// Reads the colour and type from the landing cell itself, so it must run after they have been
// copied in. A Mega of colour 2 or more is drawn with the fixed pair 19, 1; a Mega of colour 1
// goes through the ordinary lookup.
void spriteOfLanding(CaseMatch3& L) {
    PieceView* v = liveView(L);
    if (!v) return;
    const int colour = L.color(), type = L.type();
    if (colour > 1 && type == ModelItemM3::Mega) {
        v->SetSprite(ClickOnACase::whatsmypiece(19, 1, L.item->case_type));
    } else {
        v->SetSprite(ClickOnACase::whatsmypiece(colour, type, L.item->case_type));
    }
}

}  // namespace

// Counting comes first because the moves rely on the counts it stores. The moves report back
// through the two flags, and a straight fall outranks a slide: a pass with both waits 0.12, not
// 0.08.
void CreationTableau::GestionChute() {
    if (ControllerM3::CantFallAnymore || !BS::Cases()) return;
    ChutePieces();
    ChutedesPieces();
    if (BS::PieceChuting) {
        BS::ReinitDelai(0.12f);
    } else if (BS::PieceChutingDiago) {
        BS::ReinitDelai(0.08f);
    }
    // Cleared once read, so the next pass reports its own moves only.
    BS::PieceChuting = false;
    BS::PieceChutingDiago = false;
}

// Stores for each choosable cell how many empty cells lie from it down to the first blocker, which
// is how far its piece may drop. A column reading 3, 0, 5, 0 from the top gets the counts 2, 2, 1,
// 1.
void CreationTableau::ChutePieces() {
    BoardGrid* b = BS::Cases();
    if (!b) return;
    const int L = b->lignes(), C = b->colonnes();
    // Every line is counted, the bottom one included: an empty bottom cell is
    // marked falling like any other, so the cascade waits for the piece that
    // lands there.
    for (int i = 0; i < L; ++i) {
        for (int j = 0; j < C; ++j) {
            CaseMatch3& c = b->at(i, j);
            if (c.clickOnCase->CantBeChosen) continue;
            bool underBlocker = false;
            int count = 0;
            // Starting at the cell itself makes an empty cell count itself. A column where only
            // the top cell is empty thus gets 1 in row 0, which is what triggers its refill.
            for (int k = i; k < L; ++k) {
                CaseMatch3& w = b->at(k, j);
                ClickOnACase& wk = *w.clickOnCase;
                if (wk.CantBeChosen) {
                    underBlocker = true;
                } else if (wk.color == 0) {
                    if (!underBlocker) {
                        ++count;
                        c.InAnimFalling = true;
                    } else {
                        // Only a diagonal slide can fill it.
                        wk.isacasevide = true;
                    }
                }
            }
            c.clickOnCase->CombienDeCaseDeChute = count;
        }
    }
}

// Goes up each column so that a piece lands in a cell already emptied by the ones below. With 3,
// 0, 5, 0 and counts 2, 2, 1, 1, the 5 drops to row 3, the 3 drops to row 2, and row 0 then
// refills two cells, rows 1 and 0.
void CreationTableau::ChutedesPieces() {
    BoardGrid* b = BS::Cases();
    if (!b) return;
    const int L = b->lignes(), C = b->colonnes();
    for (int j = 0; j < C; ++j) {
        for (int a = L - 1; a >= 0; --a) {
            CaseMatch3& c = b->at(a, j);
            int rows = c.clickOnCase->CombienDeCaseDeChute;
            if (rows >= 1) {
                // Kept apart because ChuteUnePiece sets rows back to 0 through its reference.
                const int refill = rows;
                if (c.clickOnCase->color != 0 && !c.clickOnCase->CantBeChosen) ChuteUnePiece(a, j, rows);
                if (a == 0) ReinstanciationRandomPieces(j, refill);
            }
            // A slide is tried only on a cell still empty after the fall and the refill. The upper
            // left neighbour is preferred; the right one is looked at when the left test fails.
            if (c.clickOnCase->color <= 0 && !c.IsBlocked()) {
                if (c.isMyDiagoLeftValide() && c.DoesntHaveAnythingFallableOnIt()) {
                    EchangemesdeuxPieces(a - 1, j - 1, a, j);
                } else if (c.isMyDiagoRightValide() && c.DoesntHaveAnythingFallableOnIt()) {
                    EchangemesdeuxPieces(a - 1, j + 1, a, j);
                }
            }
        }
    }
}

// Copies the piece to the cell rows lines below and empties the source. On success rows comes back
// as 0; if the landing cell is outside the board, nothing changes, rows included.
void CreationTableau::ChuteUnePiece(int i, int j, int& rows) {
    BoardGrid* b = BS::Cases();
    if (!b || !b->inside(i + rows, j)) return;
    CaseMatch3& S = b->at(i, j);
    CaseMatch3& L = b->at(i + rows, j);
    L.Color_And_Type_And_Alpha1(S.color(), S.type());
    PieceView* vs = liveView(S);
    // Each cell keeps its own view, so the landing view is first put where the source view stands;
    // the effect then brings it to its place.
    if (PieceView* vl = liveView(L)) {
        if (vs) vl->SetAnchoredPosition(vs->AnchoredX(), vs->AnchoredY());
    }
    L.clickOnCase->isacasevide = false;
    ChutePiece::ChuterPieceEffect(i, j, rows, GetPositionPiece(i + rows, j));
    spriteOfLanding(L);
    // Emptied only now, since the copy above needed the source's colour and type.
    S.Color0_And_TypeValue(ModelItemM3::Normal);
    S.InAnimFalling = true;
    BS::HavetotestChute = true;
    BS::PieceChuting = true;
    S.clickOnCase->CombienDeCaseDeChute = 0;
    rows = 0;
}

// One-way move despite the name: the piece at (i, j) goes to (i2, j2) and (i, j) is left empty.
void CreationTableau::EchangemesdeuxPieces(int i, int j, int i2, int j2) {
    BoardGrid* b = BS::Cases();
    if (!b || !b->inside(i, j) || !b->inside(i2, j2)) return;
    CaseMatch3& O = b->at(i, j);
    CaseMatch3& L = b->at(i2, j2);
    // A source in the column to the right is visited later in the same pass. With its count at 0
    // it causes no straight fall there and, in row 0, no refill before the next count.
    O.clickOnCase->CombienDeCaseDeChute = 0;
    L.clickOnCase->CombienDeCaseDeChute = 0;
    L.Color_And_TypeFromOtherCase(O);
    PieceView* vo = liveView(O);
    PieceView* vl = liveView(L);
    if (vl && vo) vl->SetAnchoredPosition(vo->AnchoredX(), vo->AnchoredY());
    L.InAnimFalling = true;
    ChutePiece::ChuterPieceEffectEchange(i2, j2, 0, GetPositionPiece(i2, j2));
    spriteOfLanding(L);
    L.Color_And_Type_And_Alpha1(L.color(), L.type());
    L.clickOnCase->isacasevide = false;
    O.Color0_And_TypeValue(ModelItemM3::Normal);
    BS::HavetotestChute = true;
    BS::PieceChutingDiago = true;
}

// Fills rows n - 1 to 0 of column j with random Normal pieces. It must run after the old top piece
// has fallen, because row 0 is overwritten too.
void CreationTableau::ReinstanciationRandomPieces(int j, int n) {
    BoardGrid* b = BS::Cases();
    if (!b || n <= 0 || !b->inside(0, j)) return;
    // All the new pieces are placed from the top cell's view as it stands now.
    float x0 = GetPositionPiece(0, j).x, y0 = GetPositionPiece(0, j).y;
    // The grid position serves as the starting point when the top cell has no live view.
    if (PieceView* top = liveView(b->at(0, j))) {
        x0 = top->AnchoredX();
        y0 = top->AnchoredY();
    }
    // The start height keeps the new pieces 100 apart in column order. For n = 3, rows 2, 1 and 0
    // start 200, 300 and 400 above y0; for n = 4 the lowest starts 1000 above and the top one
    // 1300.
    const float H = n <= 3 ? 100.0f : 1000.0f;
    for (int k = n; k >= 1; --k) {
        const int r = k - 1;
        if (!b->inside(r, j)) continue;
        CaseMatch3& c = b->at(r, j);
        c.color(ModelPartieMatch3::GetPieceRandom());
        c.type(ModelItemM3::Normal);
        c.clickOnCase->isacasevide = false;
        if (PieceView* v = liveView(c)) {
            v->SetSprite(ClickOnACase::whatsmypiece(c.color(), 1, c.item->case_type));
            v->SetAlpha(255);
            v->SetAnchoredPosition(x0, y0 + H + 300 - 100 * static_cast<float>(r));
        }
        ChutePiece::FaisChuterMaReinit(k, j, GetPositionPiece(r, j), n, k);
    }
}

void CreationTableau::CheckIfMegaMushToDo() {
    BoardGrid* b = BS::Cases();
    CreationTableau* host = Instance();
    if (!b || !host) return;
    b->forEachCell([&](CaseMatch3& c) {
        ClickOnACase& k = *c.clickOnCase;
        // Scheduled once: a second quiet pass before it runs adds nothing.
        if (!k.InstanciateurMegaDoubleMushroooms || k.MegaDoubleMushroomScheduled) return;
        k.MegaDoubleMushroomScheduled = true;
        BS::ReinitDelai(0.6f);
        // Kept by the timer so that a blast planned on one board does nothing if the board has
        // been replaced or rebuilt meanwhile.
        const std::uint64_t gen = b->generation();
        SetTimeout::Add(platform::Callback::lambda(host,
                                                   [gen] {
                                                       BoardGrid* now = BS::Cases();
                                                       if (now && now->generation() == gen) GestionDeuxiemeMush();
                                                   }),
                        MegaMushAttente);
    });
}

// Takes its cell from BS::ti and BS::tj when the timer fires, not from the cell that scheduled it,
// so those two must still point to the marked cell.
void CreationTableau::GestionDeuxiemeMush() {
    BoardGrid* b = BS::Cases();
    CaseMatch3* c = b ? b->find(BS::ti, BS::tj) : nullptr;
    if (!c) return;
    ClickOnACase& k = *c->clickOnCase;
    // The second half runs once.
    if (!k.InstanciateurMegaDoubleMushroooms) return;
    // Both flags drop before the explosion, so a call made from inside it would stop at the test
    // above.
    k.InstanciateurMegaDoubleMushroooms = false;
    k.MegaDoubleMushroomScheduled = false;
    c->ExplosionMegaDoubleMushroom(BS::ti, BS::tj);
    if (auto* fx = MegaDoubleMushroomFX.get())
        if (CreationTableau* host = Instance(); host && host->Views) host->Views->EndEffect(*fx);
    MegaDoubleMushroomFX = nullptr;
}
