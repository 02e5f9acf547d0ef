#pragma once
#include "platform/Component.h"
#include "platform/ui/EventHandlers.h"

class ClickOnACase;

// Hands the pointer's down, enter and up on a board piece to the input of the
// cell that piece belongs to. Every cell keeps its piece object for the whole
// board, so the cell is found by its view; an object that is no cell's piece
// on the current board (an old board's, an overlay's) passes nothing on.
class Match3PieceInput : public platform::Component,
                         public platform::ui::IPointerDownHandler,
                         public platform::ui::IPointerEnterHandler,
                         public platform::ui::IPointerUpHandler {
public:
    void OnPointerDown(platform::ui::PointerEventData& e) override;
    void OnPointerEnter(platform::ui::PointerEventData& e) override;
    void OnPointerUp(platform::ui::PointerEventData& e) override;

    // The input of the current board's cell whose piece is this object, or none.
    ClickOnACase* Cell() const;
};
