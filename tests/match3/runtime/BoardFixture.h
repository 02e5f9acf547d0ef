#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "match3/rules/BoardState.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/rules/RecordingPieceView.h"
#include "support/EngineFixture.h"

namespace match3_testing {

// Clears every board and level static, for tests that must not see each other.
void ResetBoardStatics();

// Joins rows with '\n', the form the dumps below print.
std::string rows(std::initializer_list<const char*> lines);

// A board built from rows of cell codes ("121 131 612"), with recording views.
// Dumps print one character per cell:
//   Marks(): M / S promised a Mega / a line clearer; m / h / v a Mega, a
//            horizontal or a vertical line clearer on death; F forced to
//            explode; x exploding; '.' nothing.
//   Jelly(): P pink, G green, '.' none, '#' a block, '?' anything else.
//   Pieces(): the piece type digit, '.' for an empty cell, '#' a block.
class BoardFixture : public testing_support::EngineFixture {
protected:
    BoardFixture();
    ~BoardFixture() override;

    BoardGrid& Build(const std::vector<std::string>& codeRows);
    // The same from rows of one character per cell: a colour digit for a plain
    // cell holding a Normal piece, '#' for a block, '.' for an empty plain cell,
    // X a colour bomb, H / V a horizontal / vertical line clearer (all colour
    // 2), C a mushroom Mega.
    BoardGrid& BuildColours(const std::vector<std::string>& colourRows);
    // Records the swap's cells and exchanges the two pieces, record and input.
    void Swap(int i1, int j1, int i2, int j2);
    // Only records the swap's cells (the pieces already stand where they end).
    void SwapCells(int i1, int j1, int i2, int j2);
    void Pass();

    CaseMatch3& cell(int i, int j) { return BoardState::Cases()->at(i, j); }
    RecordingPieceView& view(int i, int j);

    static std::string Marks();
    static std::string Jelly();
    static std::string Pieces();
    static char MarkOf(const CaseMatch3& c);

    int destructionCalls = 0;
    std::vector<std::shared_ptr<RecordingPieceView>> views;

};

}  // namespace match3_testing
