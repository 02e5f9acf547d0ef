/*
 * Checks the level boards the local server hands out: that they load, start without a ready-made
 * line and, for the first level, fall to one swap. The two level tests share a single loaded copy
 * and read colours straight from the cell codes, while the plan test feeds hand-written boards to
 * the validator.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"

namespace localserver {
namespace {

// Loaded on the first call and kept for the whole run. A load failure is reported in whichever
// test calls first; later calls return the same object without trying again.
const Fixtures& fixtures() {
    static const Fixtures f = [] {
        Fixtures loaded;
        std::string error;
        EXPECT_TRUE(loaded.load(ZF_LOCALSERVER_FIXTURES, &error)) << error;
        return loaded;
    }();
    return f;
}

// Colour of a cell code (its second digit), 0 for none.
int colourAt(const platform::Json& plan, int r, int c) { return plan[r][c].get<std::string>()[1] - '0'; }

// Looking right and down from each cell is enough, as any line has a leftmost or topmost cell. The
// bound is tested before the cells are read: with 5 columns the last start is c = 2, which reads
// columns 3 and 4. Cells of colour 0 never make a line.
bool hasLineOfThree(const platform::Json& plan, int rows, int columns) {
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            int k = colourAt(plan, r, c);
            if (k == 0) continue;
            if (c + 2 < columns && colourAt(plan, r, c + 1) == k && colourAt(plan, r, c + 2) == k) return true;
            if (r + 2 < rows && colourAt(plan, r + 1, c) == k && colourAt(plan, r + 2, c) == k) return true;
        }
    return false;
}

TEST(FixturesTest, LevelsAreValidAndStartWithoutMatches) {
    ASSERT_GE(fixtures().levels().size(), 3u);
    for (const auto& [n, level] : fixtures().levels()) {
        EXPECT_EQ(level.number, n);
        EXPECT_GT(level.moves, 0) << n;
        EXPECT_FALSE(hasLineOfThree(level.plan, level.rows, level.columns)) << "level " << n;
    }
    // Past the last level the player keeps playing the last one.
    EXPECT_EQ(fixtures().level(999).number, fixtures().lastLevel());
}

// The first level is won by one scripted swap: (0,2) with (1,2) lines up three
// pieces over both jelly cells.
TEST(FixturesTest, FirstLevelIsWonByOneSwap) {
    const auto& level = fixtures().level(1);
    platform::Json plan = level.plan;
    // Every cell pink but the one the swap lines up.
    std::vector<std::pair<int, int>> plain;
    for (int r = 0; r < level.rows; ++r)
        for (int c = 0; c < level.columns; ++c)
            if (plan[r][c].get<std::string>()[0] != '2') plain.emplace_back(r, c);
    ASSERT_EQ(plain, (std::vector<std::pair<int, int>>{{0, 2}}));
    EXPECT_FALSE(hasLineOfThree(plan, level.rows, level.columns));
    // The swap is made on a copy, so the shared fixtures keep their board. The two equalities
    // below place the new line in row 0, columns 0 to 2.
    std::swap(plan[0][2], plan[1][2]);
    EXPECT_TRUE(hasLineOfThree(plan, level.rows, level.columns));
    EXPECT_EQ(colourAt(plan, 0, 0), colourAt(plan, 0, 2));
    EXPECT_EQ(colourAt(plan, 0, 1), colourAt(plan, 0, 2));
}

TEST(FixturesTest, PlanChecks) {
    using J = platform::Json;
    struct Case {
        J plan;
        int rows, columns;
        bool ok;
    } cases[] = {
        {J::array({J::array({"111", "600"})}), 1, 2, true},
        {J::array({J::array({"111", "60"})}), 1, 2, false},
        {J::array({J::array({"111", "6a0"})}), 1, 2, false},
        {J::array({J::array({"111", 600})}), 1, 2, false},
        {J::array({J::array({"111"})}), 1, 2, false},
        {J::array({J::array({"111", "111"})}), 2, 2, false},
        {J::object(), 1, 1, false},
        {J::array(), 0, 0, false},
    };
    // The refused boards fail in turn on a two-character code, a letter in a code, a number
    // instead of text, a short row, a missing row, an object and an empty board.
    for (const auto& c : cases) EXPECT_EQ(isValidPlan(c.plan, c.rows, c.columns), c.ok) << c.plan.dump();
}

}  // namespace
}  // namespace localserver
