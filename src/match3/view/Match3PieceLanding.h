#pragma once
#include <vector>

#include "match3/rules/PieceView.h"
#include "platform/Callback.h"
#include "platform/Component.h"
#include "platform/ui/Vector.h"

// The landing of one board piece, on the piece's object: each step tweens the
// piece's anchored position and size together and starts the next from its
// completion. Sizes are given for a piece of CreationTableau::TailleItem and
// drawn in proportion to the piece's own size. A landing ends once: done(true)
// after its last step, done(false) when it is killed first (a new move of the
// piece, another kill of its tweens, its object going), so the board never
// waits for a landing that will not come.
class Match3PieceLanding : public platform::Component {
public:
    void Play(const std::vector<PieceView::LandingStep>& steps, platform::Delegate<bool> done);
    // Ends the running landing: at its last step's place and size when
    // completing, where it stands otherwise.
    void Kill(bool complete);
    bool Running() const { return running_; }

    // The piece's size when the landing tables say TailleItem.
    platform::ui::Vec2 BaseSize{100, 100};

protected:
    void OnDestroy() override;

private:
    void NextStep();
    void StepKilled();
    void Finish(bool completed);
    void Apply(const PieceView::LandingStep& s);
    platform::ui::Vec2 SizeOf(const PieceView::LandingStep& s) const;

    std::vector<PieceView::LandingStep> steps_;
    std::size_t next_ = 0;
    bool running_ = false;
    // Set while this landing kills its own tweens, so their kill is not a break.
    bool killing_ = false;
    platform::Delegate<bool> done_{};
};
