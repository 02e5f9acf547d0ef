/*
 * Implements the frame clock on the steady clock of std::chrono, which changes to the system time
 * do not move, counting seconds from the moment the object is made.
 */
#include "platform/FrameClock.h"

#include <chrono>
#include <thread>

namespace platform {

namespace {
class SteadyFrameClock final : public FrameClock {
public:
    double now() override { return std::chrono::duration<double>(Clock::now() - start_).count(); }
    void sleepUntil(double t) override {
        // Turns t back into a time point from the same start_ that now() subtracts.
        std::this_thread::sleep_until(start_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(t)));
    }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point start_ = Clock::now();
};
}  // namespace

std::shared_ptr<FrameClock> FrameClock::steady() { return std::make_shared<SteadyFrameClock>(); }

}  // namespace platform
