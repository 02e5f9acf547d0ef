#include "match3/rules/BoardGrid.h"

#include "match3/rules/CaseMatch3.h"

BoardGrid::BoardGrid(int lignes, int colonnes, std::uint64_t generation)
    : MyArray(lignes, colonnes),
      MyArrayofCases(lignes, colonnes),
      MyArrayofPieces(lignes, colonnes),
      MyJelliestype(lignes, colonnes),
      MyArrayOfJelliesStockValues(lignes, colonnes),
      MyArrayofJellies(lignes, colonnes),
      generation_(generation) {
    // NothingPending is -3, not 0, so each cell needs this explicit start value.
    for (auto& v : MyJelliestype) v = NothingPending;
}

// Defined here because destroying the cells' unique_ptr needs the complete CaseMatch3, which the
// header only forward-declares.
BoardGrid::~BoardGrid() = default;
