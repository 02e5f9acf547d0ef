#include <cmath>
#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/Input.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"

namespace ui_test {
namespace {

// A view 300 high over content 900 high, with a bar 300 high beside it.
class ScrollbarTest : public UiFixture {
protected:
    ScrollbarTest() {
        GameObject* canvas = makeCanvas();
        auto* view = makeImage("view", canvas, {200, 300}, {-150, 0});
        scroll = view->gameObject().addComponent<ScrollRect>();
        GameObject* c = makeRect("content", &view->gameObject(), {200, 900});
        rt(c).setAnchors({0, 1}, {1, 1});
        rt(c).setPivot({0.5f, 1});
        rt(c).setSizeDelta({0, 900});
        rt(c).setAnchoredPosition({});
        scroll->setContent(&rt(c));
        scroll->setHorizontal(false);
        scroll->setMovementType(ScrollRect::MovementType::Clamped);
        content = &rt(c);
        auto* track = makeImage("track", canvas, {30, 300}, {150, 0});
        auto* handle = makeImage("handle", &track->gameObject(), {0, 0});
        bar = track->gameObject().addComponent<Scrollbar>();
        bar->setAxis(Scrollbar::Axis::Vertical);
        bar->setHandleRect(&handle->rectTransform());
        bar->setScrollRect(scroll);
        bar->onValueChanged().addListener(Delegate<float>::lambda([this](float v) { valeurs.push_back(v); }));
        frames(1);
        valeurs.clear();
    }
    Vec2 trackPoint(float fromBottom) const {
        const Vec2 centre = Input::screenPointOf(bar->gameObject());
        return {centre.x, centre.y - 150 + fromBottom};
    }
    ScrollRect* scroll;
    RectTransform* content;
    Scrollbar* bar;
    std::vector<float> valeurs;
};

TEST_F(ScrollbarTest, TheHandleShowsTheVisibleShareAndThePosition) {
    // At the top: the handle fills the top third of the track.
    EXPECT_NEAR(bar->size(), 1.0f / 3, 1e-4);
    EXPECT_NEAR(bar->value(), 1, 1e-4);
    EXPECT_NEAR(bar->handleRect()->anchorMin().y, 2.0f / 3, 1e-4);
    EXPECT_NEAR(bar->handleRect()->anchorMax().y, 1, 1e-4);
    EXPECT_NEAR(bar->handleRect()->rect().height, 100, 0.01);
    // The view moved by other means: the bar follows after the frame.
    scroll->setVerticalNormalizedPosition(0.25f);
    frames(1);
    EXPECT_NEAR(bar->value(), 0.25f, 1e-4);
    EXPECT_NEAR(bar->handleRect()->anchorMin().y, 0.25f * 2 / 3, 1e-4);
    // A handle never shorter than its least share.
    bar->minSize = 0.5f;
    bar->setValue(0);
    EXPECT_NEAR(bar->handleRect()->anchorMax().y, 0.5f, 1e-4);
}

TEST_F(ScrollbarTest, PressingAndDraggingMoveTheView) {
    // A press low on the track: the handle's centre jumps there (clamped at the end).
    Input::tap(trackPoint(2));
    frames(1);
    EXPECT_NEAR(bar->value(), 0, 1e-4);
    EXPECT_NEAR(content->anchoredPosition().y, 600, 0.01);
    // The handle caught off its centre keeps that grip while dragged up by 100
    // of the 200 free units: half way.
    const Vec2 grip = trackPoint(70);
    Input::pointerDown(grip);
    frames(1);
    EXPECT_NEAR(bar->value(), 0, 1e-4) << "caught on the handle: it does not jump";
    for (int i = 1; i <= 4; ++i) {
        Input::pointerMove(grip + Vec2{0, 25.0f * i});
        frames(1);
    }
    Input::pointerUp(grip + Vec2{0, 100});
    frames(1);
    EXPECT_NEAR(bar->value(), 0.5f, 1e-3);
    EXPECT_NEAR(content->anchoredPosition().y, 300, 0.5);
    ASSERT_FALSE(valeurs.empty());
    EXPECT_NEAR(valeurs.back(), 0.5f, 1e-3);
}

TEST_F(ScrollbarTest, ValuesOutsideTheTrackAreClampedAndNaNIgnored) {
    for (float v : {-3.0f, 7.0f, std::nanf("")}) bar->setValue(v);
    EXPECT_NEAR(bar->value(), 1, 1e-4);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.01);
    EXPECT_EQ(valeurs.size(), 2u) << "down to 0, back up to 1, and nothing for NaN";
    // Without a scroll view it is a plain slider.
    bar->setScrollRect(nullptr);
    bar->setValue(0.3f);
    frames(1);
    EXPECT_NEAR(bar->value(), 0.3f, 1e-4);
}

}  // namespace
}  // namespace ui_test
