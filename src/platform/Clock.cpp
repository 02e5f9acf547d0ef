/*
 * Serves the time from one optional fixed instant; while it is empty, reads go to the system
 * clock.
 */
#include "platform/Clock.h"

#include <optional>

namespace platform {

namespace {
std::optional<Clock::TimePoint>& fixed() {
    static std::optional<Clock::TimePoint> t;
    return t;
}
}  // namespace

Clock::TimePoint Clock::now() {
    const auto& f = fixed();
    return f ? *f : std::chrono::system_clock::now();
}

std::int64_t Clock::nowSeconds() {
    // The cast drops the fraction: a clock set to 100 and advanced by 1.5 reads 101 here, though
    // the half second stays in the stored instant.
    return std::chrono::duration_cast<std::chrono::seconds>(now().time_since_epoch()).count();
}

void Clock::set(TimePoint t) { fixed() = t; }

void Clock::setSeconds(std::int64_t s) { fixed() = TimePoint(std::chrono::seconds(s)); }

void Clock::advance(std::chrono::duration<double> d) {
    auto& f = fixed();
    if (f) *f += std::chrono::duration_cast<TimePoint::duration>(d);
}

void Clock::useSystem() { fixed().reset(); }

bool Clock::isSet() { return fixed().has_value(); }

}  // namespace platform
