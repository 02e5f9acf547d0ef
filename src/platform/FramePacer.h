#pragma once
#include <memory>

#include "platform/FrameClock.h"

namespace platform {

// Holds a frame loop to the real clock. waitForNextFrame sleeps until the next
// frame of the set rate is due and returns the seconds since the previous one
// (at most maxDelta, so a stall does not make the game jump); waitFor holds
// frames of a length the caller sets (a scripted run) to the same clock. A
// loop far behind starts counting again from now instead of racing.
class FramePacer {
public:
    explicit FramePacer(int fps = 60, double maxDelta = 0.1, std::shared_ptr<FrameClock> clock = nullptr);
    double waitForNextFrame();
    void waitFor(double seconds);
    // The next frame is due now (a loop that starts or resumes).
    void restart();
    double interval() const { return interval_; }
    FrameClock& clock() { return *clock_; }

private:
    void waitUntilDue(double step);

    std::shared_ptr<FrameClock> clock_;
    double interval_;
    double maxDelta_;
    double last_;
    double next_;
};

}  // namespace platform
