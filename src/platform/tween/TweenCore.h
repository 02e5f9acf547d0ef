#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/Callback.h"
#include "platform/Trackable.h"
#include "platform/tween/Ease.h"

namespace platform::tween {

enum class LoopType { Restart, Yoyo };

// The state of one running tween or sequence, owned by the tween engine (or by
// the sequence it was put in). Handles (Tween, Sequence) point at it weakly.
struct TweenCore {
    // What it animates: kill-by-target and is-tweening compare this pointer; it
    // stops, silently, once the target's life ends.
    const void* target = nullptr;
    std::weak_ptr<const void> targetLife;
    bool tracked = false;

    float duration = 0;
    float delay = 0;
    int loops = 1;  // -1: for ever
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    float overshoot = kDefaultOvershoot;
    float period = 0;
    bool unscaled = false;

    // Reads the start values (on the first step after the delay).
    std::function<void()> startup;
    // Writes the values for an eased progress (and the raw one, for shakes).
    std::function<void(float eased, float raw)> apply;

    Callback onStart, onUpdate, onComplete, onKill;

    // Progress
    double delayElapsed = 0;
    double position = 0;  // within the current loop
    int completedLoops = 0;
    bool started = false;
    bool complete = false;
    bool killed = false;
    bool paused = false;
    bool inSequence = false;

    // Sequences
    struct Child {
        std::shared_ptr<TweenCore> tween;
        double at = 0;
        Callback callback;  // a callback entry when tween is null
        bool fired = false;
    };
    bool isSequence = false;
    std::vector<Child> children;
    double sequencePosition = 0;

    bool targetAlive() const { return !tracked || !targetLife.expired(); }
    // Delay plus every loop; infinite for endless loops.
    double totalDuration() const;
    bool active() const { return !killed && !complete; }

    // Moves the tween on by dt seconds; returns whether it is still running.
    bool advance(double dt);
    // Jumps to the end, running the completion (and a sequence's children's).
    void forceComplete();
    void kill();

private:
    void render();
    void advanceSequence(double from, double to);
};

}  // namespace platform::tween
