#pragma once
#include <string>
#include <vector>

#include "match3/model/ModelItemM3.h"
#include "platform/Random.h"

namespace match3_testing {

// Flat plans for the board analysis, from rows of one character per cell:
//   a colour digit 1-6 a Normal piece of that colour in a plain cell;
//   '.' an empty plain cell; '#' a block; 'I' / 'P' a blue piece frozen in ice /
//   in a prison; 'H' / 'V' a blue horizontal / vertical line clearer, 'h' / 'v'
//   mushroom ones; 'X' a blue colour bomb, 'Y' a yellow one; 'C' a mushroom Mega.
// Sets the board size of the analysis and of the level model.
std::vector<ItemRef> PlanFromRows(const std::vector<std::string>& rows);
void SetBoardSize(int lignes, int colonnes);
// A board as levels have them, drawn from rng: mostly plain pieces of
// `colours` colours, with some specials, mushrooms, blocks, ice, prisons,
// empty and dead cells, and jelly. Lines may already stand on it.
std::vector<ItemRef> SeededBoard(platform::Rng& rng, int lignes, int colonnes, int colours);

// How many seeded boards of each size a test walks: a thousand in the plain
// build, the first hundred of the same in the unoptimised sanitizer build.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr int SeededBoardsASize = 100;
#else
inline constexpr int SeededBoardsASize = 1000;
#endif

}  // namespace match3_testing
