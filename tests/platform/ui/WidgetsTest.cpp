/*
 * Plays with toggles, scroll views, an input field and a dropdown as a user would, then checks
 * their state, what their listeners were told and where the content ended up. Toggle clicks go
 * straight to the event system and are read back at once; pointer, wheel and key input goes
 * through Input, and its effects are read after frames() has stepped the engine. Screen points are
 * written as offsets from (384, 512), the canvas centre. The scroll tests share one fixture whose
 * content starts at its top.
 */
#include <cmath>

#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/TextGraphic.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiSystem.h"

namespace ui_test {

class WidgetsTest : public UiFixture {
protected:
    // The UiFixture constructor has already set the screen size when this initializer runs, so the
    // canvas is created against 768x1024.
    WidgetsTest() : canvas(makeCanvas()) {}
    GameObject* canvas;
};

TEST_F(WidgetsTest, ToggleGroupKeepsOneOn) {
    GameObject* g = makeRect("group", canvas);
    auto* group = g->addComponent<ToggleGroup>();
    std::vector<Toggle*> t;
    std::vector<std::string> log;
    for (int i = 0; i < 3; ++i) {
        auto* img = makeImage("t" + std::to_string(i), g, {50, 50}, {-100.0f + 100 * i, 0});
        auto* check = makeImage("check", &img->gameObject(), {20, 20});
        auto* tog = img->gameObject().addComponent<Toggle>();
        tog->setGraphic(check);
        // A new toggle starts on, as the single one below shows by going off at its first click.
        // Toggles 1 and 2 are therefore turned off before they join the group, and all of this
        // happens before the listener is added, so the log starts empty.
        tog->setIsOnWithoutNotify(i == 0);
        tog->setGroup(group);
        tog->onValueChanged().addListener(
            Delegate<bool>::lambda([&log, i](bool on) { log.push_back(std::to_string(i) + (on ? " on" : " off")); }));
        t.push_back(tog);
    }
    UiSystem::of(engine()).events().click(t[2]->gameObject());
    // The order counts: the toggle losing its place reports first, then the clicked one, so a
    // listener on toggle 2 already finds toggle 0 off.
    EXPECT_EQ(log, (std::vector<std::string>{"0 off", "2 on"}));
    EXPECT_FALSE(t[0]->isOn());
    EXPECT_FLOAT_EQ(t[0]->graphic()->drawColor().a, 0);
    EXPECT_FLOAT_EQ(t[2]->graphic()->drawColor().a, 1);
    // Clicking the one on does not leave the group empty.
    UiSystem::of(engine()).events().click(t[2]->gameObject());
    EXPECT_TRUE(t[2]->isOn());
    group->setAllowSwitchOff(true);
    UiSystem::of(engine()).events().click(t[2]->gameObject());
    EXPECT_FALSE(group->anyTogglesOn());
    // A toggle on its own just flips; a disabled group makes it non-interactable.
    auto* single = makeImage("single", canvas, {10, 10}, {300, 300})->gameObject().addComponent<Toggle>();
    UiSystem::of(engine()).events().click(single->gameObject());
    EXPECT_FALSE(single->isOn());
    // The toggle is off by now, so a click that got through would turn it on; staying off shows
    // that the group blocked it.
    single->gameObject().addComponent<CanvasGroup>()->setInteractable(false);
    UiSystem::of(engine()).events().click(single->gameObject());
    EXPECT_FALSE(single->isOn());
}

// A vertical list 900 high in a view 300 high, which leaves 600 of travel. The content hangs from
// the view's top edge, so its anchored y is 0 at the top and grows to 600 as it moves up to show
// the end.
class ScrollTest : public WidgetsTest {
protected:
    ScrollTest() {
        auto* view = makeImage("view", canvas, {200, 300});
        scroll = view->gameObject().addComponent<ScrollRect>();
        GameObject* c = makeRect("content", &view->gameObject(), {200, 900});
        rt(c).setAnchors({0, 1}, {1, 1});
        rt(c).setPivot({0.5f, 1});
        // With the anchors spread across the view's width, a width delta of 0 means as wide as the
        // view; the 200 given to makeRect would have been added to it.
        rt(c).setSizeDelta({0, 900});
        rt(c).setAnchoredPosition({});
        scroll->setContent(&rt(c));
        scroll->setHorizontal(false);
        content = &rt(c);
        // Row positions count from the content's centre: row 0 at 400 touches the top edge at 450,
        // and row 8 at -400 touches the bottom one.
        for (int i = 0; i < 9; ++i) makeImage("row" + std::to_string(i), c, {200, 100}, {0, 400.0f - 100 * i});
    }
    // A drag from the view's centre, moved up by dy in steps, then released.
    void drag(float dy, int steps, bool release = true) {
        // Each move gets its own frame so that the view sees a gradual drag: 120 in 6 steps
        // advances 20 a frame. With release false the pointer stays down, and the caller must lift
        // it before the next drag.
        const Vec2 start{384, 512};
        Input::pointerDown(start);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            Input::pointerMove(start + Vec2{0, dy * i / steps});
            frames(1);
        }
        if (release) {
            Input::pointerUp(start + Vec2{0, dy});
            frames(1);
        }
    }
    ScrollRect* scroll;
    RectTransform* content;
};

TEST_F(ScrollTest, NormalizedPositionsRunFromTopToBottom) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4);
    scroll->setVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition().y, 600, 1e-3);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);
    // The value runs against the content's y, as (1 - value) * 600: 1 gives 0, 0.5 gives 300 and 0
    // gives 600.
    scroll->setVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition().y, 300, 1e-3);
}

TEST_F(ScrollTest, DragMovesTheContentThenInertiaCoastsAndSlows) {
    drag(120, 6, false);
    EXPECT_TRUE(scroll->dragging());
    EXPECT_NEAR(content->anchoredPosition().y, 120, 1e-3);
    // Lifted where the last move left it, so the release adds no distance and what moves the
    // content afterwards is inertia alone.
    Input::pointerUp({384, 512 + 120});
    frames(1);
    EXPECT_FALSE(scroll->dragging());
    const float v0 = scroll->velocity().y;
    EXPECT_GT(v0, 0);
    const float y0 = content->anchoredPosition().y;
    frames(10);
    EXPECT_GT(content->anchoredPosition().y, y0);
    EXPECT_LT(scroll->velocity().y, v0);
    // Without inertia it stops dead.
    scroll->setInertia(false);
    frames(1);
    const float y1 = content->anchoredPosition().y;
    frames(5);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, y1);
}

TEST_F(ScrollTest, ElasticPullsBackAndClampedStopsAtTheEdge) {
    // With inertia off, the movement after the release can only come from the elastic pull, not
    // from the speed of the drag.
    scroll->setInertia(false);
    drag(-150, 5, false);  // pull the top of the content down past the edge
    const float pulled = content->anchoredPosition().y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -150);  // rubber band: less than the finger moved
    Input::pointerUp({384, 512 - 150});
    frames(120);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5);
    scroll->setMovementType(ScrollRect::MovementType::Clamped);
    drag(-150, 5);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3);
    int changes = 0;
    // Added only now, so the count covers the last drag alone, which moves away from the edge and
    // does change the position.
    scroll->onValueChanged().addListener(Delegate<Vec2>::lambda([&](Vec2) { ++changes; }));
    drag(100, 4);
    EXPECT_GT(changes, 0);
}

// A wheel notch moves a whole step: turned down (or right) the content moves
// up (or left) and what follows shows; a view that scrolls only sideways takes
// the turn down as forwards. Clamped at the ends.
TEST_F(ScrollTest, TheWheelScrollsByNotchesTowardsWhatFollows) {
    struct Cas {
        bool horizontal, vertical;
        Vec2 notches, mouvement;
    };
    const float pas = ScrollRect::kWheelStep;
    for (const Cas& c : {Cas{false, true, {0, -1}, {0, pas}}, Cas{false, true, {0, 1}, {0, -pas}},
                         Cas{false, true, {1, 0}, {0, pas}}, Cas{true, false, {0, -1}, {-pas, 0}},
                         Cas{true, false, {1, 0}, {-pas, 0}}, Cas{true, true, {1, -1}, {-pas, pas}}}) {
        SCOPED_TRACE(std::to_string(c.notches.x) + " " + std::to_string(c.notches.y));
        scroll->setHorizontal(c.horizontal);
        scroll->setVertical(c.vertical);
        // Half of these steps leave the range: from y 0 a turn up goes to -pas, above the top, and
        // the content is no wider than the view, so it has no sideways travel. Clamping would
        // swallow such moves.
        scroll->setMovementType(ScrollRect::MovementType::Unrestricted);
        content->setAnchoredPosition({});
        // The wheel goes to what lies under the pointer, so the pointer is put over the view
        // first.
        Input::pointerMove({384, 512});
        Input::scroll(c.notches);
        frames(1);
        EXPECT_NEAR(content->anchoredPosition().x, c.mouvement.x, 1e-3);
        EXPECT_NEAR(content->anchoredPosition().y, c.mouvement.y, 1e-3);
    }
    scroll->setHorizontal(false);
    scroll->setVertical(true);
    scroll->setMovementType(ScrollRect::MovementType::Clamped);
    content->setAnchoredPosition({});
    Input::scroll({0, -100});
    frames(1);
    EXPECT_NEAR(content->anchoredPosition().y, 600, 1e-3) << "held at the end";
}

TEST_F(ScrollTest, ARowButtonInsideGetsNoClickWhenTheViewIsDragged) {
    auto* row = content->gameObject().findChild("row1");  // the row under the view's centre
    auto* b = row->addComponent<Button>();
    int clicks = 0;
    b->onClick().addListener(Callback::lambda([&] { ++clicks; }));
    Input::tap({384, 512});
    frames(1);
    EXPECT_EQ(clicks, 1);
    // The content follows the finger up by 60, so the pointer is still over the same row when it
    // is lifted; the click is withheld because of the drag, not because the release missed the
    // button.
    drag(60, 3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollTest, DragAcrossAnInnerViewGoesToTheOuterOne) {
    // A horizontal strip inside the vertical list forwards vertical drags.
    GameObject* strip = makeImage("strip", content->gameObject().findChild("row4"), {200, 100})->gameObject().getComponent<Image>()
                            ? content->gameObject().findChild("row4")->findChild("strip")
                            : nullptr;
    ASSERT_TRUE(strip);
    auto* inner = strip->addComponent<ScrollRect>();
    GameObject* ic = makeRect("inner content", strip, {600, 100});
    // The inner content is 600 wide in a strip 200 wide; shifted by 200 it spans -100 to 500, so
    // its left edge meets the strip's.
    rt(ic).setAnchoredPosition({200, 0});
    inner->setContent(&rt(ic));
    inner->setVertical(false);
    inner->setForwardDragsToParent(true);
    // Without inertia the list rests where the finger let go, so the frame after the release
    // cannot carry it past 90.
    scroll->setInertia(false);
    drag(90, 3);
    EXPECT_NEAR(content->anchoredPosition().y, 90, 1e-3);
    EXPECT_NEAR(rt(ic).anchoredPosition().x, 200, 1e-3);
}

TEST_F(WidgetsTest, InputFieldTakesTypedTextFilteredAndLimited) {
    auto* box = makeImage("field", canvas, {300, 60});
    auto* field = box->gameObject().addComponent<InputField>();
    auto* label = makeRect("Text", &box->gameObject())->addComponent<TextGraphic>();
    GameObject* placeholder = makeRect("Placeholder", &box->gameObject());
    field->setTextComponent(label);
    field->setPlaceholder(placeholder);
    field->setCharacterLimit(5);
    std::string ended;
    field->onEndEdit().addListener(Delegate<const std::string&>::lambda([&](const std::string& s) { ended = s; }));
    EXPECT_TRUE(placeholder->activeSelf());
    Input::typeText("ignored");  // not focused yet
    Input::tap({384, 512});
    frames(1);
    EXPECT_TRUE(field->isFocused());
    // The limit counts characters, not bytes: the accented letter takes two bytes in UTF-8, so the
    // five kept letters fill six bytes.
    Input::typeText("héllo world");
    frames(1);
    EXPECT_EQ(field->text(), "héllo");  // five code points
    EXPECT_EQ(label->text(), "héllo");
    EXPECT_FALSE(placeholder->activeSelf());
    Input::pressKey("backspace");
    Input::pressKey("return");
    frames(1);
    EXPECT_EQ(field->text(), "héll");
    EXPECT_EQ(ended, "héll");
    EXPECT_FALSE(field->isFocused());
    field->setContentType(InputField::ContentType::IntegerNumber);
    field->setText("");
    // Takes the focus without a press, so the text typed next is accepted at once. The filter
    // drops the letter and keeps the leading minus, and three characters stay under the limit of
    // 5.
    field->activateInputField();
    Input::typeText("-1a2");
    frames(1);
    EXPECT_EQ(field->text(), "-12");
    // A press elsewhere ends the edit.
    Input::tap({10, 10});
    frames(1);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, "-12");
}

TEST_F(WidgetsTest, DropdownOpensAListAndChoosingSetsTheValue) {
    auto* box = makeImage("dd", canvas, {200, 40}, {0, 200});
    auto* dd = box->gameObject().addComponent<Dropdown>();
    auto* caption = makeRect("Label", &box->gameObject())->addComponent<TextGraphic>();
    dd->setCaptionText(caption);
    dd->addOptions(std::vector<std::string>{"Alpha", "Bravo", "Charlie"});
    EXPECT_EQ(caption->text(), "Alpha");
    int changed = -1;
    dd->onValueChanged().addListener(Delegate<int>::lambda([&](int v) { changed = v; }));
    Input::tap({384, 512 + 200});
    frames(1);
    ASSERT_TRUE(dd->isExpanded());
    ASSERT_EQ(dd->items().size(), 3u);
    // The list draws on top of everything.
    EXPECT_EQ(UiSystem::of(engine()).drawList().back().sortingOrder, 30000);
    // Items hang under the box: the third one is 2.5 item heights below its bottom.
    Input::tap({384, 512 + 200 - 20 - 100});
    frames(1);
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(caption->text(), "Charlie");
    EXPECT_FALSE(dd->isExpanded());
    EXPECT_EQ(box->gameObject().findChild("Dropdown List"), nullptr);
    // A click outside the list closes it without a change.
    Input::tap({384, 512 + 200});
    frames(1);
    ASSERT_TRUE(dd->isExpanded());
    // Put back to a value no option has, since the choice above left 2 here and a repeated report
    // would go unseen.
    changed = -1;
    Input::tap({10, 10});
    frames(1);
    EXPECT_FALSE(dd->isExpanded());
    EXPECT_EQ(changed, -1);
    // An index past the end leaves the value at 2, the last of the three options.
    dd->setValue(99);
    EXPECT_EQ(dd->value(), 2);
}

}  // namespace ui_test
