/*
 * Tween is a thin handle: its setters write into a shared TweenCore and return the handle for
 * chaining, and on a handle with no core they do nothing. Copies of a handle therefore steer the
 * same tween. A Sequence is such a handle whose core holds children, each with a start time, and
 * whose duration grows as items are put in.
 */
#include "platform/tween/Tween.h"

#include <algorithm>

#include "platform/tween/Sequence.h"
#include "platform/tween/TweenEngine.h"

namespace platform::tween {

Tween& Tween::setEase(Ease e, float overshoot, float period) {
    if (core_) {
        core_->ease = e;
        core_->overshoot = overshoot;
        core_->period = period;
    }
    return *this;
}
Tween& Tween::setDelay(float s) {
    // Ignored once the tween has started.
    if (core_ && !core_->started) core_->delay = std::max(0.0f, s);
    return *this;
}
Tween& Tween::setLoops(int loops, LoopType type) {
    // Sequences ignore loops; 0 counts as one pass, and negative counts are stored as given.
    if (core_ && !core_->isSequence) {
        core_->loops = loops == 0 ? 1 : loops;
        core_->loopType = type;
    }
    return *this;
}
Tween& Tween::setUpdate(bool unscaled) {
    if (core_) core_->unscaled = unscaled;
    return *this;
}
Tween& Tween::setTarget(const Trackable* t) {
    if (core_) {
        core_->target = t;
        // Kept apart from the token, since an expired weak_ptr looks the same as one never set.
        core_->tracked = t != nullptr;
        core_->targetLife = t ? t->lifeToken() : std::weak_ptr<const void>{};
    }
    return *this;
}
Tween& Tween::onComplete(Callback cb) {
    if (core_) core_->onComplete = std::move(cb);
    return *this;
}
Tween& Tween::onStart(Callback cb) {
    if (core_) core_->onStart = std::move(cb);
    return *this;
}
Tween& Tween::onUpdate(Callback cb) {
    if (core_) core_->onUpdate = std::move(cb);
    return *this;
}
Tween& Tween::onKill(Callback cb) {
    if (core_) core_->onKill = std::move(cb);
    return *this;
}

void Tween::kill(bool complete) {
    if (!core_ || !core_->active()) return;
    // Completion must come before the kill; a core no longer active gets neither.
    if (complete) core_->forceComplete();
    core_->kill();
}
void Tween::pause() {
    if (core_) core_->paused = true;
}
void Tween::play() {
    if (core_) core_->paused = false;
}
bool Tween::isActive() const { return core_ && core_->active() && core_->targetAlive(); }
bool Tween::isComplete() const { return core_ && core_->complete; }
float Tween::duration() const { return core_ ? core_->duration : 0; }
float Tween::elapsed() const {
    if (!core_) return 0;
    if (core_->isSequence) return static_cast<float>(core_->sequencePosition);
    // Two finished loops of 0.5 s and 0.1 s into the third give 1.1.
    return static_cast<float>(core_->completedLoops * core_->duration + core_->position);
}

// ------------------------------------------------------------------ sequences

Sequence Sequence::create() {
    auto core = std::make_shared<TweenCore>();
    core->isSequence = true;
    core->ease = Ease::Linear;
    TweenEngine::current().add(core);
    return Sequence(std::move(core));
}

namespace {
void extend(TweenCore& seq, double end) { seq.duration = std::max(seq.duration, static_cast<float>(end)); }
}  // namespace

Sequence& Sequence::insert(float at, const Tween& t) {
    // A tween belongs to one sequence at most, and a sequence cannot hold itself; such calls
    // change nothing.
    if (!core_ || !t.core() || t.core() == core_ || t.core()->inSequence) return *this;
    t.core()->inSequence = true;
    at = std::max(0.0f, at);
    core_->children.push_back({t.core(), at, {}, false});
    // The child's length is read once, here, so delay and loops should be set before insertion.
    extend(*core_, at + t.core()->totalDuration());
    // Every accepted insert moves the point join uses; intervals and callbacks leave it alone.
    lastStart_ = at;
    return *this;
}

Sequence& Sequence::append(const Tween& t) { return insert(core_ ? core_->duration : 0, t); }

Sequence& Sequence::join(const Tween& t) { return insert(static_cast<float>(lastStart_), t); }

Sequence& Sequence::appendInterval(float s) {
    // Adds no child: the longer duration alone makes the next append start later.
    if (core_) extend(*core_, core_->duration + std::max(0.0f, s));
    return *this;
}

Sequence& Sequence::insertCallback(float at, Callback cb) {
    if (!core_) return *this;
    at = std::max(0.0f, at);
    // A child with a null core stands for a callback.
    core_->children.push_back({nullptr, at, std::move(cb), false});
    extend(*core_, at);
    return *this;
}

Sequence& Sequence::appendCallback(Callback cb) { return insertCallback(core_ ? core_->duration : 0, std::move(cb)); }

}  // namespace platform::tween
