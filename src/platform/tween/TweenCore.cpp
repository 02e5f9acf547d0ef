/*
 * Carries one tween or sequence through its life: wait out the delay, read the start values, write
 * eased values step by step, then complete or be killed. The owner calls advance() with seconds,
 * and a sequence hands its children the slice of time that overlaps them. Startup, onStart and
 * apply may kill the tween, which is why active() is tested again after them.
 */
#include "platform/tween/TweenCore.h"

#include <algorithm>
#include <limits>

namespace platform::tween {

namespace {
// Float durations meet double clocks: a microsecond counts as arrived.
constexpr double kEps = 1e-6;
}  // namespace

double TweenCore::totalDuration() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return delay + static_cast<double>(duration) * std::max(1, loops);
}

void TweenCore::render() {
    if (isSequence) return;
    float raw = duration > 0 ? static_cast<float>(position / duration) : 1.0f;
    raw = std::clamp(raw, 0.0f, 1.0f);
    // The way back mirrors the progress before easing, so it retraces the same curve: 0.25 into an
    // odd loop is eased as 0.75.
    if (loopType == LoopType::Yoyo && (completedLoops % 2) == 1) raw = 1 - raw;
    if (apply) apply(evaluate(ease, raw, overshoot, period), raw);
}

void TweenCore::kill() {
    if (killed || complete) return;
    // Set before the callback, so a kill() from inside onKill returns at once.
    killed = true;
    onKill();  // a callback bound to the dead target does not run (it dies with it)
}

void TweenCore::advanceSequence(double from, double to) {
    // Children and callbacks in the order they were put in; each sees the part
    // of [from, to] that falls in its own span.
    for (std::size_t i = 0; i < children.size(); ++i) {
        auto& c = children[i];
        if (!c.tween) {
            if (!c.fired && to + kEps >= c.at) {
                c.fired = true;
                c.callback();
            }
            continue;
        }
        auto& t = *c.tween;
        if (!t.active() || to + kEps < c.at) continue;
        const double span = t.totalDuration();
        const double a = std::clamp(from - c.at, 0.0, span), b = std::clamp(to - c.at, 0.0, span);
        // A step from 0.9 to 1.2 gives a child placed at 1.0 its part from 0 to 0.2. An empty part
        // still goes to a child not yet started, or one of zero length would not run.
        if (b > a || !t.started || b >= span) t.advance(b - a);
    }
}

bool TweenCore::advance(double dt) {
    if (!active()) return false;
    if (!targetAlive()) {
        kill();  // the target died: no more steps, no completion
        return false;
    }
    if (paused) return true;
    if (delayElapsed < delay) {
        delayElapsed += dt;
        if (delayElapsed + kEps < delay) return true;
        // Only time past the delay moves the tween: a delay of 0.1 and a first step of 0.25 leave
        // 0.15.
        dt = delayElapsed - delay;
        delayElapsed = delay;
    }
    if (!started) {
        started = true;
        if (startup) startup();
        onStart();
        if (!active() || !targetAlive()) return false;
    }
    if (isSequence) {
        const double total = totalDuration() - delay;
        const double from = sequencePosition;
        sequencePosition = std::min(total, sequencePosition + dt);
        advanceSequence(from, sequencePosition);
        if (!active()) return false;
        onUpdate();
        if (sequencePosition + kEps >= total) {
            complete = true;
            onComplete();
            return false;
        }
        return true;
    }
    position += dt;
    // With a duration of 0.5 and 3 loops, a first step of 1.2 ends two loops and leaves 0.2 in the
    // third. The last loop is not wrapped, so the tween rests on its end; the duration test keeps
    // a zero length from spinning here.
    while (duration > 0 && position + kEps >= duration && (loops < 0 || completedLoops + 1 < loops)) {
        position -= duration;
        ++completedLoops;
    }
    const bool last = loops >= 0 && completedLoops + 1 >= std::max(1, loops);
    if (last && position + kEps >= duration) position = duration;
    render();
    if (!active() || !targetAlive()) return false;
    onUpdate();
    if (last && position >= duration) {
        complete = true;
        onComplete();
        return false;
    }
    return true;
}

void TweenCore::forceComplete() {
    if (!active()) return;
    if (!targetAlive()) return kill();
    if (loops < 0) return kill();  // an endless tween has no end to jump to
    if (!started) {
        started = true;
        delayElapsed = delay;
        if (startup) startup();
        onStart();
        if (!active()) return;
    }
    if (isSequence) {
        const double total = totalDuration() - delay;
        advanceSequence(sequencePosition, total);
        // The pass above leaves a paused child where it stood; this jumps it to its end.
        for (auto& c : children)
            if (c.tween) c.tween->forceComplete();
        sequencePosition = total;
    } else {
        // The last loop decides the resting value: a Yoyo of 2 loops ends on an odd one, back at
        // its start.
        completedLoops = std::max(1, loops) - 1;
        position = duration;
        render();
    }
    if (!active()) return;
    complete = true;
    onComplete();
}

}  // namespace platform::tween
