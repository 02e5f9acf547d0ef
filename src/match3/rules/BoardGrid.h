#pragma once
#include <cstdint>
#include <memory>

#include "match3/model/ModelItemM3.h"
#include "match3/rules/Grid.h"
#include "match3/rules/JellyTileView.h"
#include "match3/rules/PieceView.h"

class CaseMatch3;

// One built board: the records of the plan laid out by line and column and the
// cell of every position, block cells included. A new board replaces the whole
// object; its generation tells a delayed step which board it was made for.
class BoardGrid {
public:
    BoardGrid(int lignes, int colonnes, std::uint64_t generation);
    ~BoardGrid();
    BoardGrid(const BoardGrid&) = delete;
    BoardGrid& operator=(const BoardGrid&) = delete;

    int lignes() const { return MyArray.rows(); }
    int colonnes() const { return MyArray.cols(); }
    std::uint64_t generation() const { return generation_; }
    bool inside(int i, int j) const { return MyArray.inside(i, j); }

    // The cell at [i, j]; the caller keeps inside the board.
    CaseMatch3& at(int i, int j) { return *MyArrayofCases.at(i, j); }
    const CaseMatch3& at(int i, int j) const { return *MyArrayofCases.at(i, j); }
    // The cell at [i, j], or none outside the board.
    CaseMatch3* find(int i, int j) { return inside(i, j) ? MyArrayofCases.at(i, j).get() : nullptr; }

    // The records the cells were built on. A cell may later take another record
    // (a swap or a shuffle clones them): the cell's record is the authority.
    Grid<ItemRef> MyArray;
    Grid<std::unique_ptr<CaseMatch3>> MyArrayofCases;
    // The piece view of every cell; none for a block cell, which holds no piece.
    Grid<std::shared_ptr<PieceView>> MyArrayofPieces;

    // The jelly layer of this board. The pending values (NothingPending, or the
    // jelly a cell takes when it next explodes) belong to the board they were
    // written for: a rebuild starts with none.
    static constexpr int NothingPending = -3;
    Grid<int> MyJelliestype;
    Grid<int> MyArrayOfJelliesStockValues;
    Grid<std::shared_ptr<JellyTileView>> MyArrayofJellies;

    template <class F>
    void forEachCell(F&& f) {
        for (auto& c : MyArrayofCases) f(*c);
    }

private:
    std::uint64_t generation_;
};
