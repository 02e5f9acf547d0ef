#pragma once
#include <memory>

#include "platform/tween/TweenCore.h"

namespace platform::tween {

// A handle to a running tween: settings chain, and do nothing once the tween
// is over. Copies share the tween; dropping handles does not stop it.
//   tween::scale(rt, 1, 0.2f).setEase(Ease::OutBack).setDelay(0.1f).onComplete(cb);
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

    Tween& setEase(Ease e, float overshoot = kDefaultOvershoot, float period = 0);
    Tween& setDelay(float seconds);
    // loops < 0: for ever.
    Tween& setLoops(int loops, LoopType type = LoopType::Restart);
    // Runs on the unscaled frame time (not slowed by the time scale).
    Tween& setUpdate(bool unscaledTime);
    // Names the target the kill and is-tweening calls know it by.
    Tween& setTarget(const Trackable* target);
    Tween& onComplete(Callback cb);
    Tween& onStart(Callback cb);
    Tween& onUpdate(Callback cb);
    // Runs when the tween ends without completing: killed, or its target died.
    // Bound to a longer-lived owner, it can clean up after a dead target.
    Tween& onKill(Callback cb);

    void kill(bool complete = false);
    void pause();
    void play();
    bool isActive() const;
    bool isComplete() const;
    float duration() const;
    // Time run so far (the delay not counted).
    float elapsed() const;

    const std::shared_ptr<TweenCore>& core() const { return core_; }
    explicit operator bool() const { return isActive(); }

protected:
    std::shared_ptr<TweenCore> core_;
};

}  // namespace platform::tween
