/*
 * Pins the bounds callers rely on: integer draws exclude the upper end, real draws may reach it,
 * and equal seeds give equal sequences.
 */
#include <gtest/gtest.h>

#include "platform/Random.h"

TEST(Random, IntegerDrawIsHalfOpenAndEmptyRangeGivesLowEnd) {
    platform::Rng rng(42);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        int v = rng.range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        sawLow |= v == 3;
    }
    EXPECT_TRUE(sawLow);
    EXPECT_EQ(rng.range(5, 5), 5);
    // An inverted range is not swapped: the first argument comes back.
    EXPECT_EQ(rng.range(5, 2), 5);
    EXPECT_EQ(rng.range(0, 1), 0);
}

TEST(Random, RealDrawStaysInClosedRangeAndSeedRepeats) {
    platform::Rng a(7), b(7);
    for (int i = 0; i < 1000; ++i) {
        float v = a.range(-1.0f, 2.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 2.0f);
        ASSERT_EQ(v, b.range(-1.0f, 2.0f));
    }
    EXPECT_EQ(a.range(1.5f, 1.5f), 1.5f);
}
