/*
 * Plays a queue of move-and-resize steps on a piece's rect, one pair of tweens at a time. Play
 * stores the steps and calls NextStep, which applies steps without time at once, starts the next
 * timed one and is called again when its size tween completes. Endings go through Finish, where
 * running_ lets only the first one report.
 */
#include "match3/view/Match3PieceLanding.h"

#include <utility>

#include "match3/runtime/CreationTableau.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

using platform::ui::RectTransform;
using platform::ui::Vec2;
namespace tween = platform::tween;

namespace {
tween::Ease easeOf(PieceView::LandingEase e) {
    switch (e) {
        case PieceView::LandingEase::Linear: return tween::Ease::Linear;
        case PieceView::LandingEase::OutBack: return tween::Ease::OutBack;
        case PieceView::LandingEase::Default: break;
    }
    // Default, like a value outside the enum, ends up here.
    return tween::Ease::OutQuad;
}

RectTransform* rectOf(platform::GameObject& o) { return dynamic_cast<RectTransform*>(o.transformOrNull()); }
}  // namespace

Vec2 Match3PieceLanding::SizeOf(const PieceView::LandingStep& s) const {
    // A step half of TailleItem wide gives half of BaseSize.x, so 50 with the default 100.
    constexpr float S = CreationTableau::TailleItem;
    return {BaseSize.x * s.width / S, BaseSize.y * s.height / S};
}

void Match3PieceLanding::Apply(const PieceView::LandingStep& s) {
    if (RectTransform* r = rectOf(gameObject())) {
        r->setAnchoredPosition({s.x, s.y});
        r->setSizeDelta(SizeOf(s));
    }
}

void Match3PieceLanding::Play(const std::vector<PieceView::LandingStep>& steps, platform::Delegate<bool> done) {
    // The landing being replaced reports done(false) before its callback is overwritten.
    Kill(false);
    steps_ = steps;
    next_ = 0;
    running_ = true;
    done_ = std::move(done);
    NextStep();
}

void Match3PieceLanding::NextStep() {
    RectTransform* r = rectOf(gameObject());
    // Steps with no time only set their values: a slide that already stands
    // on its cell settles at once.
    while (running_ && next_ < steps_.size() && !(steps_[next_].seconds > 0)) Apply(steps_[next_++]);
    if (!running_) return;
    if (next_ >= steps_.size() || !r) {
        Finish(true);
        return;
    }
    const PieceView::LandingStep& s = steps_[next_++];
    // The last step's move may still be finishing in this frame.
    killing_ = true;
    tween::kill(r, false);
    killing_ = false;
    tween::anchorPos(*r, {s.x, s.y}, s.seconds)
        .setEase(easeOf(s.move))
        .onKill(platform::Callback::bind<&Match3PieceLanding::StepKilled>(this));
    // Both tweens last equally long, but only this one calls NextStep, so a step advances the
    // queue once.
    tween::sizeDelta(*r, SizeOf(s), s.seconds)
        .setEase(easeOf(s.size))
        .onKill(platform::Callback::bind<&Match3PieceLanding::StepKilled>(this))
        .onComplete(platform::Callback::bind<&Match3PieceLanding::NextStep>(this));
}

void Match3PieceLanding::StepKilled() {
    if (!killing_ && running_) Finish(false);
}

void Match3PieceLanding::Kill(bool complete) {
    if (!running_) return;
    killing_ = true;
    if (RectTransform* r = rectOf(gameObject())) tween::kill(r, false);
    killing_ = false;
    // Jumps straight to the last step; those in between are skipped.
    if (complete && !steps_.empty()) Apply(steps_.back());
    Finish(complete);
}

void Match3PieceLanding::Finish(bool completed) {
    if (!running_) return;
    running_ = false;
    steps_.clear();
    // Moved out first, so that done may call Play again without its new callback being lost.
    auto done = std::exchange(done_, {});
    // When one tween of the pair was killed from outside, the other may still be running.
    if (!completed) {
        killing_ = true;
        if (RectTransform* r = rectOf(gameObject())) tween::kill(r, false);
        killing_ = false;
    }
    done(completed);
}

void Match3PieceLanding::OnDestroy() { Finish(false); }
