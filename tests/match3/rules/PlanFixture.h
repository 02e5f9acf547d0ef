#pragma once
#include <string>
#include <vector>

#include "match3/model/ModelItemM3.h"

namespace match3_testing {

// Flat plans for the board analysis, from rows of one character per cell:
//   a colour digit 1-6 a Normal piece of that colour in a plain cell;
//   '.' an empty plain cell; '#' a block; 'I' / 'P' a blue piece frozen in ice /
//   in a prison; 'H' / 'V' a blue horizontal / vertical line clearer, 'h' / 'v'
//   mushroom ones; 'X' a blue colour bomb, 'Y' a yellow one; 'C' a mushroom Mega.
// Sets the board size of the analysis and of the level model.
std::vector<ItemRef> PlanFromRows(const std::vector<std::string>& rows);
void SetBoardSize(int lignes, int colonnes);

}  // namespace match3_testing
