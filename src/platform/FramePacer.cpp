#include "platform/FramePacer.h"

#include <algorithm>
#include <thread>

namespace platform {

FramePacer::FramePacer(int fps, double maxDelta)
    : interval_(1.0 / std::max(1, fps)), maxDelta_(maxDelta), last_(Clock::now()), next_(last_) {}

double FramePacer::waitForNextFrame() {
    auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval_));
    next_ += step;
    auto now = Clock::now();
    if (next_ > now)
        std::this_thread::sleep_until(next_);
    else if (now - next_ > step * 4)
        next_ = now;  // far behind: start counting again from now instead of racing
    now = Clock::now();
    double dt = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return std::min(dt, maxDelta_);
}

}  // namespace platform
