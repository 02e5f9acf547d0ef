#pragma once
#include <chrono>
#include <cstdint>

namespace platform {

// The wall clock every server-time helper, countdown and dated widget reads.
// The system's clock by default; tests (and a scripted run) set "now" to an
// exact date and move it by hand, so every countdown follows the same instant.
class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint now();
    // Whole seconds since the epoch.
    static std::int64_t nowSeconds();

    // From now on the clock reads t, until advanced, set again or given back.
    static void set(TimePoint t);
    static void setSeconds(std::int64_t secondsSinceEpoch);
    // Moves a set clock forward (or back); on the system clock, does nothing.
    static void advance(std::chrono::duration<double> d);
    // Back to the system's clock.
    static void useSystem();
    static bool isSet();
};

// Sets the clock for a scope (tests), then gives it back to the system.
class ScopedClock {
public:
    explicit ScopedClock(std::int64_t secondsSinceEpoch) { Clock::setSeconds(secondsSinceEpoch); }
    ~ScopedClock() { Clock::useSystem(); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;
};

}  // namespace platform
