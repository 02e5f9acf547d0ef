/*
 * Paces a loop against a running deadline, next_, that advances by whole steps, so a late wake-up
 * shortens the next wait instead of adding drift.
 */
#include "platform/FramePacer.h"

#include <algorithm>

namespace platform {

FramePacer::FramePacer(int fps, double maxDelta, std::shared_ptr<FrameClock> clock)
    : clock_(clock ? std::move(clock) : FrameClock::steady()),
      interval_(1.0 / std::max(1, fps)),
      maxDelta_(maxDelta),
      last_(clock_->now()),
      next_(last_) {}

void FramePacer::waitUntilDue(double step) {
    next_ += step;
    const double now = clock_->now();
    if (next_ > now)
        clock_->sleepUntil(next_);
    else if (now - next_ > std::max(step, interval_) * 4)
        next_ = now;
}

double FramePacer::waitForNextFrame() {
    waitUntilDue(interval_);
    const double now = clock_->now();
    const double dt = now - last_;
    last_ = now;
    return std::min(dt, maxDelta_);
}

void FramePacer::restart() { last_ = next_ = clock_->now(); }

void FramePacer::waitFor(double seconds) {
    waitUntilDue(std::max(0.0, seconds));
    last_ = clock_->now();
}

}  // namespace platform
