/*
 * Plays multi-step landings of a board piece on the real tween engine and checks where the piece
 * ends up and how often its end callback fires. The fixture starts a 100 x 100 piece at height
 * 500, and a recorder stores the flag passed at each ending, so one list shows both the count and
 * the outcome. The tests play a landing through, cut it short in several ways, and give it steps
 * that take no time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "match3/runtime/CreationTableau.h"
#include "match3/view/Match3PieceView.h"
#include "platform/GameObject.h"
#include "platform/Trackable.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

using platform::ui::RectTransform;
using Step = PieceView::LandingStep;
using E = PieceView::LandingEase;

namespace {

// Keeps each flag in order, not just the last, so a second ending shows up as a longer list.
struct Ends : platform::Trackable {
    std::vector<bool> got;
    void end(bool completed) { got.push_back(completed); }
    platform::Delegate<bool> delegate() { return platform::Delegate<bool>::bind<&Ends::end>(this); }
};

// A board piece's view on the real tween engine, its object 100 units a side
// as the scene's pieces are.
class PieceLanding : public testing_support::EngineFixture {
protected:
    PieceLanding() {
        object = engine().createObject("Piece");
        auto& r = RectTransform::of(*object);
        r.setSizeDelta({100, 100});
        object->addComponent<platform::ui::Image>();
        view = std::make_unique<Match3PieceView>(*object);
        view->SetAnchoredPosition(0, 500);
    }
    RectTransform& rect() { return RectTransform::of(*object); }
    // A fall of 400 units, a squash and a settle: 0.5 s in all.
    static std::vector<Step> Fall() {
        constexpr float S = CreationTableau::TailleItem;
        // The first step covers 400 units only because the fixture starts the piece at 500. S
        // comes out as the piece's own 100 units, so S - 24 squashes the height and leaves the
        // width alone.
        return {{0, 100, S, S, 0.2f, E::Linear, E::Linear},
                {0, 120, S, S - 24, 0.1f, E::Linear, E::OutBack},
                {0, 100, S, S, 0.2f, E::OutBack, E::OutBack}};
    }

    platform::GameObject* object = nullptr;
    std::unique_ptr<Match3PieceView> view;
    Ends ends;
};

}  // namespace

TEST_F(PieceLanding, StepsPlayInTurnAndEndOnceCompleted) {
    view->PlayLanding(Fall(), ends.delegate());
    EXPECT_TRUE(view->Landing());
    frames(6);  // 0.1 s: halfway down the linear fall
    // 400 units in 12 frames is about 33 a frame, so the tolerance of 25 is less than one frame of
    // movement.
    EXPECT_NEAR(view->AnchoredY(), 300, 25);
    frames(9);  // 0.25 s: squashing, in proportion to the piece's own size
    EXPECT_LT(rect().sizeDelta().y, 100);
    EXPECT_NEAR(rect().sizeDelta().x, 100, 0.01f);
    EXPECT_TRUE(ends.got.empty());
    // 35 frames in all, about 0.58 s, which outlasts the 0.5 s landing.
    frames(20);
    ASSERT_EQ(ends.got, std::vector<bool>{true});
    EXPECT_FALSE(view->Landing());
    EXPECT_NEAR(view->AnchoredY(), 100, 0.01f);
    EXPECT_NEAR(rect().sizeDelta().y, 100, 0.01f);
    frames(30);
    EXPECT_EQ(ends.got.size(), 1u);
}

// Every way the landing can be cut short ends it once, and says whether it
// completed; none leaves a step running afterwards.
TEST_F(PieceLanding, EveryInterruptionEndsTheLandingOnce) {
    struct Case {
        const char* name;
        void (*cut)(Match3PieceView&, RectTransform&);
        bool completed;
    };
    const Case cases[] = {
        {"another kill of the piece's tweens", [](Match3PieceView&, RectTransform& r) { platform::tween::kill(&r); },
         false},
        {"the board kills its tweens", [](Match3PieceView& v, RectTransform&) { v.KillTweens(false); }, false},
        {"the board completes its tweens", [](Match3PieceView& v, RectTransform&) { v.KillTweens(true); }, true},
        {"a new move", [](Match3PieceView& v, RectTransform&) { v.TweenTo(50, 50, 0.3f); }, false},
        {"a new landing", [](Match3PieceView& v, RectTransform&) { v.PlayLanding({{0, 0, 120, 120, 0.1f}}, {}); },
         false},
        {"the piece destroyed", [](Match3PieceView& v, RectTransform&) { v.Destroy(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one view, so a case that follows a destroyed piece needs a new one.
        if (!view->Exists()) {
            object = engine().createObject("Piece");
            RectTransform::of(*object).setSizeDelta({100, 100});
            view = std::make_unique<Match3PieceView>(*object);
        }
        view->SetAnchoredPosition(0, 500);
        ends.got.clear();
        view->PlayLanding(Fall(), ends.delegate());
        frames(4);
        c.cut(*view, rect());
        // No frame runs between the cut and this check: the end must be reported within the
        // cutting call itself.
        ASSERT_EQ(ends.got, std::vector<bool>{c.completed});
        if (c.completed) { EXPECT_NEAR(view->AnchoredY(), 100, 0.01f); }
        // 40 frames, about 0.67 s, outlast the whole fall, so a step left running would show; the
        // 0.3 s move is also over before the next case.
        frames(40);
        EXPECT_EQ(ends.got.size(), 1u);
    }
}

// No frame is stepped here: the last step's values must hold as soon as PlayLanding returns.
TEST_F(PieceLanding, StepsWithNoTimeSettleAtOnce) {
    view->PlayLanding({{10, 20, 120, 60, 0}, {30, 40, 120, 120, 0}}, ends.delegate());
    ASSERT_EQ(ends.got, std::vector<bool>{true});
    EXPECT_FLOAT_EQ(view->AnchoredX(), 30);
    EXPECT_FLOAT_EQ(view->AnchoredY(), 40);
    EXPECT_FLOAT_EQ(rect().sizeDelta().y, 100);
}
