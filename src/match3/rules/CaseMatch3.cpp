/*
 * Ties together a plan record, an input object and an optional view for each cell, and writes
 * colour and type to the record and the input alike. The static helpers scan the current board to
 * count cells, to tell whether it has settled and to clear flags between passes. Without a board
 * they count 0, find nothing and change nothing.
 */
#include "match3/rules/CaseMatch3.h"

#include "match3/rules/BoardGrid.h"
#include "match3/rules/BoardState.h"

namespace {

template <class F>
void forEachCase(F&& f) {
    if (BoardGrid* g = BoardState::Cases()) g->forEachCell(f);
}

template <class P>
bool anyCase(P&& p) {
    BoardGrid* g = BoardState::Cases();
    if (!g) return false;
    for (auto& c : g->MyArrayofCases)
        if (p(*c)) return true;
    return false;
}

template <class P>
int countCases(P&& p) {
    int n = 0;
    forEachCase([&](CaseMatch3& c) { n += p(c) ? 1 : 0; });
    return n;
}

}  // namespace

CaseMatch3::CaseMatch3(ItemRef record, std::shared_ptr<ClickOnACase> input, std::shared_ptr<PieceView> view)
    : item(std::move(record)), clickOnCase(std::move(input)), MyGo(std::move(view)) {
    // The methods dereference the record and the input without a test, so a null one is replaced
    // by a default object. The view may stay null and is tested at each use.
    if (!item) item = std::make_shared<ModelItemM3>();
    if (!clickOnCase) clickOnCase = std::make_shared<ClickOnACase>();
}

// Keeps a plain pointer to the grid that owns this cell. Until this call, iInfMax and jInfMax
// answer false.
void CaseMatch3::AttachToBoard(BoardGrid& board) {
    board_ = &board;
    generation_ = board.generation();
}

// Both copies must change together: the colour counts read the record, while CheckIfNoneareFalling
// reads the input.
void CaseMatch3::color(int v) {
    item->item_color = v;
    clickOnCase->color = v;
}

void CaseMatch3::type(int v) {
    item->item_type = v;
    clickOnCase->type = v;
}

void CaseMatch3::Color_And_Type_Only_And_Same_Value(int v) {
    color(v);
    type(v);
}

void CaseMatch3::Color0_And_TypeValue(int v) {
    color(0);
    type(v);
    if (MyGo) MyGo->SetAlpha(0);
}

void CaseMatch3::Color_And_Type_And_Alpha1(int Color, int Type) {
    color(Color);
    type(Type);
    if (MyGo) MyGo->SetAlpha(255);
}

// Record copies from record and input from input; the view is not touched, so its alpha stays as
// it was.
void CaseMatch3::Color_And_TypeFromOtherCase(const CaseMatch3& Other) {
    item->item_color = Other.item->item_color;
    item->item_type = Other.item->item_type;
    clickOnCase->color = Other.clickOnCase->color;
    clickOnCase->type = Other.clickOnCase->type;
}

// True when a line exists below: with 9 lines, for i from 0 to 7.
bool CaseMatch3::iInfMax() const { return board_ && i() < board_->lignes() - 1; }
bool CaseMatch3::jInfMax() const { return board_ && j() < board_->colonnes() - 1; }

// Compares positions rather than objects, against the two cells of the last swap held in
// ClickOnACase.
bool CaseMatch3::IsAMovedByPlayer(const ClickOnACase& Actuel) {
    return (Actuel.i == ClickOnACase::i1 && Actuel.j == ClickOnACase::j1) ||
           (Actuel.i == ClickOnACase::i2 && Actuel.j == ClickOnACase::j2);
}

void CaseMatch3::GlowEffect(bool v) {
    clickOnCase->ChildAff = v;
    if (MyGo) MyGo->ShowGlow(v);
}

// This mark replaces the other two; passing false clears all three.
void CaseMatch3::HastoChangeApresSamortMega(bool v) {
    ChangetoHoriDeath = false;
    ChangetoVertiDeath = false;
    ChangetoMegaDeath = v;
}

void CaseMatch3::HastoChangeApresSamortHori(bool v) {
    ChangetoHoriDeath = v && !ChangetoMegaDeath && !ChangetoVertiDeath;
    ChangetoVertiDeath = false;
    ChangetoMegaDeath = false;
}

void CaseMatch3::HastoChangeApresSamortVerti(bool v) {
    ChangetoVertiDeath = v && !ChangetoMegaDeath && !ChangetoHoriDeath;
    ChangetoHoriDeath = false;
    ChangetoMegaDeath = false;
}

std::string CaseMatch3::ToString() const {
    return "i : " + std::to_string(i()) + " j : " + std::to_string(j()) + " color : " +
           std::to_string(item->item_color) + " Jelly : " + std::to_string(JellyType());
}

bool CaseMatch3::HasAMega() {
    return anyCase([](const CaseMatch3& c) { return c.item->item_type == Mega; });
}

// The argument is compared with the record's colour, not with its type.
bool CaseMatch3::bHasAPieceOf(int Type) {
    return anyCase([Type](const CaseMatch3& c) { return c.item->item_color == Type; });
}

int CaseMatch3::RecupeNombrePiecesDuneCouleur(int MyColor) {
    return countCases([MyColor](const CaseMatch3& c) { return c.item->item_color == MyColor; });
}

int CaseMatch3::NombreCasesBloc() {
    return countCases([](const CaseMatch3& c) { return c.IsABloc(); });
}

int CaseMatch3::NombreCasesPink() {
    return countCases([](const CaseMatch3& c) { return c.IsPink(); });
}

int CaseMatch3::NombreCasesGreen() {
    return countCases([](const CaseMatch3& c) { return c.IsGreen(); });
}

bool CaseMatch3::CheckIfNoneareExploding() {
    return !anyCase([](const CaseMatch3& c) { return c.breadyforexplosionOrExplosionForcee(); });
}

// A check that also cleans up: a coloured cell whose tween and recent-fall flags are both off
// loses its falling flag, yet this call still answers false. Two such cells therefore take three
// calls before the answer is true. Cells of colour 0 are ignored, and no board counts as settled.
bool CaseMatch3::CheckIfNoneareFalling() {
    BoardGrid* g = BoardState::Cases();
    if (!g) return true;
    for (auto& p : g->MyArrayofCases) {
        CaseMatch3& c = *p;
        if (c.InAnimFalling && c.clickOnCase->color != 0) {
            if (!c.TweeningChute && !c.TombeRecement) c.InAnimFalling = false;
            return false;
        }
    }
    return true;
}

void CaseMatch3::ReinitializeAllCases() {
    forEachCase([](CaseMatch3& c) {
        c.CaseIsReadyToBecome(false);
        c.CaseIsReadyToExplose(false);
        c.WontChangeAnymore();
        c.TombeRecement = false;
        c.ChampiCantChange = false;
    });
}

// Ends falls by flag only: TweeningChute and TombeRecement keep their values, and pending
// explosions are cancelled too.
void CaseMatch3::ArretezTousDeTomber() {
    forEachCase([](CaseMatch3& c) {
        c.InAnimFalling = false;
        c.CaseIsReadyToExplose(false);
        c.IsAchampiJustToAffiche = false;
    });
}

// Clears only the combo mark; ReinitTested also clears the tested mark and both bars on changing.
void CaseMatch3::ReinitAllTested() {
    forEachCase([](CaseMatch3& c) { c.DansLeCombo = false; });
}

void CaseMatch3::ReinitTested() {
    forEachCase([](CaseMatch3& c) {
        c.HaveBeenTested = false;
        c.bCantChangeStateToSuper(false);
        c.CantChangeForUnaligned = false;
        c.DansLeCombo = false;
    });
}

// Covers only what the cells share; flags held by a cell disappear with its board.
void CaseMatch3::ResetStatics() {
    CantBecomeSuperForUnaligned = false;
    PiecesWannaChange.clear();
}
