/*
 * Runs one match pass over small hand-written boards and compares the marks it leaves with an
 * expected picture. Each PassCase goes through the same four steps: build the colours, tell the
 * rules which two cells were swapped, run the pass, read the marks back. The swap matters as much
 * as the shape, since it decides which cell of a match becomes the special piece and in which
 * direction it clears. Several cases therefore share one board and differ only in the swap.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "match3/rules/ClickOnACase.h"
#include "match3/rules/MatchPass.h"

using match3_testing::BoardFixture;
using match3_testing::rows;

namespace {

// Boards are written as they stand after the swap; the filler 4/5/6 pattern
// holds no match of its own.
struct PassCase {
    const char* name;
    // Top row first, one character per cell, so i picks the string and j the character in it.
    std::vector<std::string> board;
    int i1, j1, i2, j2;  // the swap's cells
    // Same layout as the board, joined by rows(). Read against the case names, S and M are cells
    // that become a line clearer or a Mega, h and v a line clearer on death with its direction, m
    // a Mega on death, x a plain match and '.' an untouched cell.
    std::string marks;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PassCase. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }

// A swap far from every shape below (bottom right corner, horizontal).
constexpr int Fi1 = 4, Fj1 = 5, Fi2 = 4, Fj2 = 4;

class MatchPassTable : public BoardFixture, public ::testing::WithParamInterface<PassCase> {};

TEST_P(MatchPassTable, MarksOfTheShapes) {
    const PassCase& c = GetParam();
    BuildColours(c.board);
    // The board text already shows the pieces after the swap; these coordinates tell the pass
    // where that swap took place.
    SwapCells(c.i1, c.j1, c.i2, c.j2);
    Pass();
    // The whole picture is compared, so a mark outside the expected shape fails the case as well
    // as a missing one.
    EXPECT_EQ(Marks(), c.marks) << c.name;
    EXPECT_TRUE(BoardState::Cases() != nullptr);
}

// The L board shows what the swap decides. With the far swap the start cell (1,0) gets h; with the
// vertical swap (0,0)-(1,0) the same cell gets v; with the horizontal swap (3,1)-(3,0) the h moves
// to (3,0), the end of the arm. The column of four takes its swap at the top left because its run
// reaches (4,4), which is one of the far swap's own cells. The board of seven columns shifts the
// far swap to columns 6 and 5.
const PassCase kCases[] = {
    {"row of three",
     {"454545", "222656", "454545", "565656", "454545"}, Fi1, Fj1, Fi2, Fj2,
     rows({"......", "xxx...", "......", "......", "......"})},
    {"column of three",
     {"424545", "525656", "424545", "565656", "454545"}, Fi1, Fj1, Fi2, Fj2,
     rows({".x....", ".x....", ".x....", "......", "......"})},
    {"row of four away from the swap: its third cell becomes a line clearer",
     {"454545", "222256", "454545", "565656", "454545"}, Fi1, Fj1, Fi2, Fj2,
     rows({"......", "xxSx..", "......", "......", "......"})},
    {"column of four away from the swap: its top cell becomes a line clearer",
     {"454545", "565626", "454525", "565626", "454525"}, 0, 0, 0, 1,
     rows({"......", "....S.", "....x.", "....x.", "....x."})},
    {"row of four made by a vertical swap: the moved cell, vertical on death",
     {"454545", "222256", "454545", "565656", "454545"}, 0, 1, 1, 1,
     rows({"......", "xvxx..", "......", "......", "......"})},
    {"row of four whose swapped row cell lies outside: the start cell, horizontal",
     {"454545", "522226", "454545", "565656", "454545"}, 1, 0, 1, 1,
     rows({"......", ".hxxx.", "......", "......", "......"})},
    {"row of four ending at the cell a piece moved left into: the start cell, horizontal",
     {"454545", "522226", "454545", "565656", "454545"}, 1, 5, 1, 4,
     rows({"......", ".hxxx.", "......", "......", "......"})},
    {"row of five, swap at its left end",
     {"454545", "222226", "454545", "565656", "454545"}, 2, 0, 1, 0,
     rows({"......", "Mxxxx.", "......", "......", "......"})},
    {"row of five, swap at its right end",
     {"454545", "222226", "454545", "565656", "454545"}, 2, 4, 1, 4,
     rows({"......", "xxxxM.", "......", "......", "......"})},
    {"a five made at its right end leaves a later row of four its line clearer",
     {"454545", "222226", "454545", "333356", "454545"}, 2, 4, 1, 4,
     rows({"......", "xxxxM.", "......", "xxSx..", "......"})},
    {"row of five away from the swap: the middle cell",
     {"454545", "222226", "454545", "565656", "454545"}, Fi1, Fj1, Fi2, Fj2,
     rows({"......", "xxMxx.", "......", "......", "......"})},
    {"row of five in the swapped row, swapped cell outside: the second cell on death",
     {"454545", "622222", "454545", "565656", "454545"}, 1, 0, 2, 0,
     rows({"......", ".xmxxx", "......", "......", "......"})},
    {"column of five away from the swap: the top cell",
     {"424545", "525656", "424545", "525656", "424545"}, Fi1, Fj1, Fi2, Fj2,
     rows({".M....", ".x....", ".x....", ".x....", ".x...."})},
    {"column of five made at its bottom end",
     {"424545", "525656", "424545", "525656", "424545"}, 4, 0, 4, 1,
     rows({".x....", ".x....", ".x....", ".x....", ".M...."})},
    {"line of six: one Mega, at the fourth cell",
     {"4545454", "2222226", "4545454", "5656565", "4545454"}, Fi1, 6, Fi2, 5,
     rows({".......", "xxFMxx.", ".......", ".......", "......."})},
    {"L of five: one line clearer at the group's start cell",
     {"454545", "222656", "254545", "265656", "454545"}, Fi1, Fj1, Fi2, Fj2,
     rows({"......", "hFF...", "F.....", "F.....", "......"})},
    {"L of five made by a vertical swap at its corner",
     {"454545", "222656", "254545", "265656", "454545"}, 0, 0, 1, 0,
     rows({"......", "vFF...", "F.....", "F.....", "......"})},
    {"L of five made at the end of an arm",
     {"454545", "222656", "254545", "265656", "454545"}, 3, 1, 3, 0,
     rows({"......", "FFF...", "F.....", "h.....", "......"})},
    {"T of five",
     {"454545", "222656", "424545", "525656", "454545"}, Fi1, Fj1, Fi2, Fj2,
     rows({"......", "hFF...", ".F....", ".F....", "......"})},
    {"square away from the swap: its top-left cell",
     {"454545", "522656", "422545", "565656", "454545"}, Fi1, Fj1, Fi2, Fj2,
     rows({"......", ".Sx...", ".xx...", "......", "......"})},
    {"square holding both swapped cells: the left one is kept",
     {"454545", "522656", "422545", "565656", "454545"}, 1, 1, 1, 2,
     rows({"......", ".SF...", ".xx...", "......", "......"})},
    {"square whose second swapped cell is at the bottom",
     {"454545", "522656", "422545", "565656", "454545"}, 3, 2, 2, 2,
     rows({"......", ".xx...", ".xS...", "......", "......"})},
    {"two shapes of two colours in one pass",
     {"454545", "222656", "454535", "565636", "454535"}, Fi1, Fj1, Fi2, Fj2,
     rows({"......", "xxx...", "....x.", "....x.", "....x."})},
    {"a colour bomb breaks a run",
     {"454545", "22X656", "454545", "565656", "454545"}, Fi1, Fj1, Fi2, Fj2,
     rows({"......", "......", "......", "......", "......"})},
    {"no match at all",
     {"454545", "565656", "454545", "565656", "454545"}, 0, 0, 0, 1,
     rows({"......", "......", "......", "......", "......"})},
};

// No name generator is given, so tests are numbered by their place in kCases; a case inserted in
// the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Shapes, MatchPassTable, ::testing::ValuesIn(kCases));

}  // namespace
