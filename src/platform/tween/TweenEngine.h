#pragma once
#include <memory>
#include <vector>

#include "platform/Random.h"
#include "platform/tween/TweenCore.h"

namespace platform {
class Engine;
struct FrameTime;
}  // namespace platform

namespace platform::tween {

// The running tweens of one engine, stepped in the frame's Tweens phase by the
// frame's scaled time (or unscaled, per tween). A tween made during a frame
// before that phase moves in the same frame; one made inside a tween callback
// moves from the next frame.
class TweenEngine {
public:
    explicit TweenEngine(Engine& engine);
    static TweenEngine& of(Engine& engine);
    static TweenEngine& current();

    void add(std::shared_ptr<TweenCore> t);
    void step(const FrameTime& time);

    // Kills every tween on the target; with complete, each first jumps to its
    // end and runs its completion, at once (a completion may start new tweens,
    // even on the same target: those live on). Returns how many were killed.
    int kill(const void* target, bool complete = false);
    int killAll(bool complete = false);
    int complete(const void* target) { return kill(target, true); }
    bool isTweening(const void* target) const;
    std::size_t activeCount() const;

    // The generator shakes draw from (seeded, so runs repeat).
    Rng& random() { return rng_; }

private:
    std::vector<std::shared_ptr<TweenCore>> tweens_;
    std::vector<std::shared_ptr<TweenCore>> added_;  // during a step
    bool stepping_ = false;
    Rng rng_{0x7EE7};
};

}  // namespace platform::tween
