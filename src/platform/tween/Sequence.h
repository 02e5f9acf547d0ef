#pragma once
#include "platform/tween/Tween.h"

namespace platform::tween {

// Tweens, pauses and callbacks on one timeline. Appended items start where the
// timeline ends; inserted ones at a given time. A tween put in a sequence runs
// only through it (its own delay shifts it on the timeline). A sequence runs on
// linear time; its items keep their eases.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<TweenCore> core) : Tween(std::move(core)) {}
    // A new empty sequence in the current engine.
    static Sequence create();

    Sequence& append(const Tween& t);
    Sequence& join(const Tween& t);  // at the start of the last appended item
    Sequence& insert(float atSeconds, const Tween& t);
    Sequence& appendInterval(float seconds);
    Sequence& appendCallback(Callback cb);
    Sequence& insertCallback(float atSeconds, Callback cb);

private:
    double lastStart_ = 0;
};

}  // namespace platform::tween
