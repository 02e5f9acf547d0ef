#pragma once
#include <chrono>

namespace platform {

// Holds a window's frame loop to a steady rate: each call sleeps until the next
// frame is due and returns the seconds since the previous one (at most maxDelta,
// so a stall does not make the game jump).
class FramePacer {
public:
    explicit FramePacer(int fps = 60, double maxDelta = 0.1);
    double waitForNextFrame();
    double interval() const { return interval_; }

private:
    using Clock = std::chrono::steady_clock;
    double interval_;
    double maxDelta_;
    Clock::time_point last_;
    Clock::time_point next_;
};

}  // namespace platform
