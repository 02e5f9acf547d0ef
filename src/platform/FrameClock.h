#pragma once
#include <memory>

namespace platform {

// The real clock a frame pacer reads and sleeps on, in seconds from any fixed
// start. The player uses the steady clock of the machine; tests inject one
// they move by hand.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    virtual double now() = 0;
    // Returns once now() has reached t (at once when it already has).
    virtual void sleepUntil(double t) = 0;

    static std::shared_ptr<FrameClock> steady();
};

}  // namespace platform
