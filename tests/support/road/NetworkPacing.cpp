/*
 * Runs frames under two separate budgets, wall-clock time while a request is in flight and a frame
 * count otherwise.
 */
#include "support/road/NetworkPacing.h"

#include <chrono>

namespace localserver::testing {

bool PumpUntil(const platform::CurlHttpClient* http, const std::function<bool()>& done,
               const std::function<void()>& frame, long idleFrames) {
    using Clock = std::chrono::steady_clock;
    const auto bound = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kNetworkSeconds));
    Clock::duration waited{};
    long idle = 0;
    while (!done()) {
        const bool waiting = http && http->inFlight() > 0;
        // The condition gets a last look once the budget is spent. A null http leaves just the
        // frame count.
        if (waiting ? waited >= bound : idle >= idleFrames) return done();
        const auto start = Clock::now();
        frame();
        if (waiting)
            waited += Clock::now() - start;
        else
            ++idle;
    }
    return true;
}

}  // namespace localserver::testing
