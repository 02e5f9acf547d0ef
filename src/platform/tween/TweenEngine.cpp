/*
 * Keeps the list of running tweens and moves them once a frame from a phase hook. New tweens join
 * the list directly, or wait in a second list while a step is walking the first. Ended tweens are
 * only marked by their own core; they leave the list after a step or a kill outside one. Tweens
 * put in a sequence are skipped and dropped here, since the sequence advances them.
 */
#include "platform/tween/TweenEngine.h"

#include <algorithm>

#include "platform/Engine.h"

namespace platform::tween {

TweenEngine::TweenEngine(Engine& engine) {
    engine.addPhaseHook(Phase::Tweens, "tweens", [this](const FrameTime& t) { step(t); });
}

TweenEngine& TweenEngine::of(Engine& engine) { return engine.extension<TweenEngine>(); }
TweenEngine& TweenEngine::current() { return of(Engine::current()); }

void TweenEngine::add(std::shared_ptr<TweenCore> t) {
    if (!t) return;
    (stepping_ ? added_ : tweens_).push_back(std::move(t));
}

void TweenEngine::step(const FrameTime& time) {
    stepping_ = true;
    // Index walk over a list that only grows at the end (through added_).
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        auto t = tweens_[i];  // a callback may kill it; keep it alive meanwhile
        if (t->inSequence || !t->active()) continue;
        t->advance(t->unscaled ? time.unscaledDeltaTime : time.deltaTime);
    }
    stepping_ = false;
    // Ended tweens go only after the walk, because erasing during it would shift the indexes and
    // skip a neighbour.
    std::erase_if(tweens_, [](const auto& t) { return t->inSequence || !t->active(); });
    for (auto& t : added_) tweens_.push_back(std::move(t));
    added_.clear();
}

int TweenEngine::kill(const void* target, bool complete) {
    // The tweens on the target now; ones their completions start are not touched.
    std::vector<std::shared_ptr<TweenCore>> hit;
    for (auto* list : {&tweens_, &added_})
        for (auto& t : *list)
            if (t->target == target && t->active() && !t->inSequence) hit.push_back(t);
    // The copies in hit keep the tweens alive and the loop valid while callbacks add to the lists
    // or kill other tweens.
    for (auto& t : hit) {
        if (!t->active()) continue;  // ended by an earlier completion
        if (complete) t->forceComplete();
        // Does nothing after a jump to the end; it does the work when complete is false.
        t->kill();
    }
    if (!stepping_) std::erase_if(tweens_, [](const auto& t) { return t->inSequence || !t->active(); });
    return static_cast<int>(hit.size());
}

int TweenEngine::killAll(bool complete) {
    std::vector<std::shared_ptr<TweenCore>> hit;
    for (auto* list : {&tweens_, &added_})
        for (auto& t : *list)
            if (t->active() && !t->inSequence) hit.push_back(t);
    for (auto& t : hit) {
        if (!t->active()) continue;
        if (complete) t->forceComplete();
        t->kill();
    }
    // Inside a step the removal is left to step(), whose index walk is still running.
    if (!stepping_) std::erase_if(tweens_, [](const auto& t) { return t->inSequence || !t->active(); });
    return static_cast<int>(hit.size());
}

bool TweenEngine::isTweening(const void* target) const {
    for (auto* list : {&tweens_, &added_})
        for (auto& t : *list)
            if (t->target == target && t->active() && !t->inSequence && t->targetAlive()) return true;
    // A tween whose target has died stays listed until a step reaches it, hence the targetAlive()
    // test above.
    return false;
}

std::size_t TweenEngine::activeCount() const {
    std::size_t n = 0;
    for (auto* list : {&tweens_, &added_})
        for (auto& t : *list)
            if (t->active() && !t->inSequence && t->targetAlive()) ++n;
    return n;
}

}  // namespace platform::tween
