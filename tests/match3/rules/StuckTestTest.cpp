#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/PlanFixture.h"
#include "match3/rules/UtilM3.h"
#include "platform/Random.h"

namespace {

// The stuck test stops at its first find: on random plans it must agree with
// the whole list, and what it found must be where the whole list starts.
TEST(StuckTest, AgreesWithTheWholeListOfSwaps) {
    platform::Rng rng(99);
    int stuck = 0, free = 0;
    const char cells[] = "23456HVhvXYC#I";
    for (int round = 0; round < 2000; ++round) {
        const int L = rng.range(3, 9), C = rng.range(3, 9), colours = rng.range(3, 6);
        std::vector<std::string> rows;
        for (int i = 0; i < L; ++i) {
            std::string r;
            for (int j = 0; j < C; ++j)
                r += rng.range(0, 12) == 0 ? cells[rng.range(5, 14)] : static_cast<char>('2' + rng.range(0, colours));
            rows.push_back(r);
        }
        const auto plan = match3_testing::PlanFromRows(rows);
        std::vector<Proposition> all, first;
        UtilM3::ListPropositions(plan, all);
        UtilM3::ListPropositions(plan, first, true);
        ASSERT_EQ(first.empty(), all.empty()) << round;
        ASSERT_LE(first.size(), all.size());
        for (std::size_t k = 0; k < first.size(); ++k) {
            EXPECT_EQ(first[k].id1, all[k].id1);
            EXPECT_EQ(first[k].id2, all[k].id2);
        }
        (all.empty() ? stuck : free) += 1;
        if (!all.empty()) { EXPECT_TRUE(UtilM3::HasAnyMove(plan)); }
    }
    EXPECT_GT(stuck, 50);
    EXPECT_GT(free, 50);
}

}  // namespace
