/*
 * Checks that the clock follows the system time until a ScopedClock sets it, can then be moved
 * with advance, and returns to the system time when the scope ends.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "platform/Clock.h"

using namespace platform;

TEST(Clock, SetAdvanceAndGiveBack) {
    const auto sys = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    EXPECT_FALSE(Clock::isSet());
    EXPECT_NEAR(static_cast<double>(Clock::nowSeconds()), static_cast<double>(sys), 2.0);
    Clock::advance(std::chrono::hours(5));  // the system clock is not moved
    EXPECT_NEAR(static_cast<double>(Clock::nowSeconds()), static_cast<double>(sys), 2.0);
    {
        ScopedClock c(1'800'000'000);
        EXPECT_TRUE(Clock::isSet());
        EXPECT_EQ(Clock::nowSeconds(), 1'800'000'000);
        Clock::advance(std::chrono::duration<double>(0.6));
        Clock::advance(std::chrono::duration<double>(0.6));
        // 0.6 + 0.6 = 1.2 s gives one whole second; dropping the fraction at each call would give
        // none.
        EXPECT_EQ(Clock::nowSeconds(), 1'800'000'001) << "fractions add up";
        Clock::advance(std::chrono::seconds(-61));
        // 1'800'000'001.2 - 61 = 1'799'999'940.2, read as whole seconds.
        EXPECT_EQ(Clock::nowSeconds(), 1'799'999'940);
    }
    EXPECT_FALSE(Clock::isSet());
}
