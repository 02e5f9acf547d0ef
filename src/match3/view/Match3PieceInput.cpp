/*
 * Passes pointer presses and entries on a piece's object to the board cell that holds the piece.
 * Cell searches the board afresh each time, so a piece that has moved reaches its present cell.
 */
#include "match3/view/Match3PieceInput.h"

#include "match3/rules/BoardGrid.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/rules/ClickOnACase.h"
#include "match3/view/Match3PieceView.h"

ClickOnACase* Match3PieceInput::Cell() const {
    BoardGrid* b = BoardState::Cases();
    if (!b) return nullptr;
    ClickOnACase* found = nullptr;
    b->forEachCell([&](CaseMatch3& c) {
        // The walk cannot be cut short from here, so cells after the first match are passed over.
        if (found || !c.clickOnCase) return;
        auto* v = dynamic_cast<Match3PieceView*>(c.MyGo.get());
        if (v && v->object() == &gameObject()) found = c.clickOnCase.get();
    });
    return found;
}

void Match3PieceInput::OnPointerDown(platform::ui::PointerEventData&) {
    if (ClickOnACase* k = Cell()) k->OnPointerDown();
}

void Match3PieceInput::OnPointerEnter(platform::ui::PointerEventData&) {
    if (ClickOnACase* k = Cell()) k->OnPointerEnter();
}

void Match3PieceInput::OnPointerUp(platform::ui::PointerEventData&) {
    // The press ends wherever the pointer is let go.
    ClickOnACase::Gliss = false;
}
