/*
 * Runs the match pass on hand-written boards and compares the mark left on each cell with an
 * expected picture. Each table entry gives a board, the two swapped cells and any pieces that have
 * just landed, and one test body plays them all. In the pictures x is a plain match, F a forced
 * one, h, v and m a special piece made on the cell's death, and M a Mega given to the cell.
 */
#include <gtest/gtest.h>

#include <utility>

#include "BoardFixture.h"
#include "match3/rules/ClickOnACase.h"

using match3_testing::BoardFixture;
using match3_testing::rows;

namespace {

struct ScanCase {
    const char* name;
    std::vector<std::string> codes;
    int i1, j1, i2, j2;
    std::vector<std::pair<int, int>> landedJustNow;  // pieces that fell a moment ago
    std::string marks;
    bool chute;  // a special piece took part
};

// GoogleTest finds this overload by argument lookup and prints the case name when a test fails, in
// place of the raw bytes of the struct.
void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

// A plain TEST_F may share this class, but it must not call GetParam(), which aborts when no
// parameter is set.
class LineScans : public BoardFixture, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(LineScans, Marks) {
    const ScanCase& c = GetParam();
    Build(c.codes);
    SwapCells(c.i1, c.j1, c.i2, c.j2);
    // The flag belongs to the cells, so it is set after the build that fills the board and before
    // the pass that reads it.
    for (auto [i, j] : c.landedJustNow) cell(i, j).TombeRecement = true;
    Pass();
    EXPECT_EQ(Marks(), c.marks);
    EXPECT_EQ(BoardState::HavetotestChute, c.chute);
}

// Filler rows: 4/5/6 pieces that make no match.
const char* R0 = "141 151 141 151 141 151";
// R0 alternates colours 4 and 5, R1 colours 5 and 6, so neither one alone nor R0 above R1 forms a
// run or a square. Most entries put their swap in this last row, away from the cells under test.
const char* R1 = "151 161 151 161 151 161";

// The swap decides where a special goes. A forced five with its swap at [1, 3] gives "FFFmF.",
// while the five mushrooms, swapped far away, carry the m on column 0.
const ScanCase kScans[] = {
    {"a run of three holding a line clearer is forced, no special",
     {R0, "121 122 121 161 151 161", R0, R1}, 3, 5, 3, 4, {},
     rows({"......", "FFF...", "......", "......"}), true},
    {"five mushrooms holding a mushroom Mega: a Mega on the start cell's death",
     {R0, "111 111 114 111 111 161", R0, R1}, 3, 5, 3, 4, {},
     rows({"......", "mhFFF.", "......", "......"}), true},
    {"a forced run of five takes its Mega on the swapped cell",
     {R0, "121 121 123 121 121 161", R0, R1}, 0, 3, 1, 3, {},
     rows({"......", "FFFmF.", "......", "......"}), true},
    {"a forced run of four: the swapped cell, by the swap's direction",
     {R0, "121 123 121 121 151 161", R0, R1}, 0, 2, 1, 2, {},
     rows({"......", "FFvF..", "......", "......"}), true},
    {"a forced column of four away from the swaps: the top cell, vertical",
     {"141 151 141 121 141 151", "151 161 151 122 151 161", "141 151 141 121 141 151",
      "151 161 151 121 151 161"}, 3, 5, 3, 4, {},
     rows({"...v..", "...F..", "...F..", "...F.."}), true},
    {"a row of five with a piece that just landed: the Mega goes to it, the fours force the rest",
     {R0, "121 121 121 121 121 161", R0, R1}, 3, 5, 3, 4, {{1, 3}},
     rows({"......", "FFFMF.", "......", "......"}), false},
    {"a row of four with a piece that just landed: it turns on its death",
     {R0, "121 121 121 121 151 161", R0, R1}, 3, 5, 3, 4, {{1, 1}},
     rows({"......", "FvFF..", "......", "......"}), false},
    {"a square holding a line clearer is forced, its top-left cell on death",
     {R0, "151 122 121 161 151 161", "141 121 121 151 141 151", R1}, 3, 5, 3, 4, {},
     rows({"......", ".hF...", ".FF...", "......"}), true},
    {"a square holding a colour bomb is no square",
     {R0, "151 124 121 161 151 161", "141 121 121 151 141 151", R1}, 3, 5, 3, 4, {},
     rows({"......", "......", "......", "......"}), false},
    {"a block breaks a run",
     {R0, "121 600 121 121 151 161", R0, R1}, 3, 5, 3, 4, {},
     rows({"......", "......", "......", "......"}), false},
    {"ice and prison pieces match",
     {R0, "321 421 121 161 151 161", R0, R1}, 3, 5, 3, 4, {},
     rows({"......", "xxx...", "......", "......"}), false},
};

INSTANTIATE_TEST_SUITE_P(Scans, LineScans, ::testing::ValuesIn(kScans));

// The first flag sits on the middle cell and the second on an end cell, and either one is enough
// to break the run of three. The last pass, with both flags off, marks the run and so shows that
// nothing else on the board was holding it back.
TEST_F(LineScans, MushroomsAboutToExplodeTakeNoPartInRuns) {
    Build({R0, "111 111 111 161 151 161", R0, R1});
    SwapCells(3, 5, 3, 4);
    cell(1, 1).ChampiCantChange = true;
    Pass();
    EXPECT_EQ(Marks(), rows({"......", "......", "......", "......"}));
    cell(1, 1).ChampiCantChange = false;
    cell(1, 0).IsAChampiReadyToexplode(true);
    Pass();
    EXPECT_EQ(Marks(), rows({"......", "......", "......", "......"}));
    cell(1, 0).IsAChampiReadyToexplode(false);
    Pass();
    EXPECT_EQ(Marks(), rows({"......", "xxx...", "......", "......"}));
}

}  // namespace
