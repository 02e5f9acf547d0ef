/*
 * Feeds scripted pointer input to a small canvas and compares the recorded handler calls with the
 * exact sequence expected. Input calls set up the pointer, frames(1) lets the event system act on
 * it, and the recorders append one line per callback to a shared log. The fixture nests a button
 * that records pointer events in a panel that records drags, so a press can go to one object and a
 * drag to the other. Collider overlaps are recorded the same way in a second log, driven by engine
 * steps instead of pointer input.
 */
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/BoxCollider2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"
#include "platform/ui/TriggerHandler2D.h"
#include "platform/ui/TriggerSystem.h"
#include "platform/ui/UiSystem.h"

namespace ui_test {

// Shared by all recorders so that the order of events across objects can be checked. The fixture
// empties it before and after each test, as it would otherwise carry entries into the next one.
std::vector<std::string> g_log;

// Records every pointer event it gets, as "object:event".
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
public:
    void OnPointerEnter(PointerEventData&) override { note("enter"); }
    void OnPointerExit(PointerEventData&) override { note("exit"); }
    void OnPointerDown(PointerEventData&) override { note("down"); }
    void OnPointerUp(PointerEventData&) override { note("up"); }
    // The click count is part of the entry, so a second quick tap reads click2.
    void OnPointerClick(PointerEventData& e) override { note("click" + std::to_string(e.clickCount)); }

private:
    void note(const std::string& what) { g_log.push_back(gameObject().name() + ":" + what); }
};

class DragRecorder : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData&) override { g_log.push_back(gameObject().name() + ":begin-drag"); }
    void OnDrag(PointerEventData& e) override {
        // Logs only the vertical part of the movement, cut to a whole number; sideways movement
        // does not show.
        g_log.push_back(gameObject().name() + ":drag " + std::to_string(static_cast<int>(e.delta.y)));
    }
    void OnEndDrag(PointerEventData&) override { g_log.push_back(gameObject().name() + ":end-drag"); }
};

class PointerEventsTest : public UiFixture {
protected:
    PointerEventsTest() {
        g_log.clear();
        canvas = makeCanvas();
        panel = makeImage("panel", canvas, {400, 400})->gameObject().getComponent<Image>();
        button = makeImage("button", &panel->gameObject(), {100, 50});
        button->gameObject().addComponent<Recorder>();
        panel->gameObject().addComponent<DragRecorder>();
    }
    ~PointerEventsTest() override { g_log.clear(); }
    // The button is placed in the middle of the canvas, so this screen point hits it, with the
    // panel behind.
    Vec2 centre() const { return {384, 512}; }
    GameObject* canvas;
    Image* panel;
    Image* button;
};

TEST_F(PointerEventsTest, TapMakesEnterDownUpClickInOrder) {
    Input::tap(centre());
    frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"button:enter", "button:down", "button:up", "button:click1"}));
    g_log.clear();
    Input::pointerMove({10, 10});
    frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"button:exit"}));
}

TEST_F(PointerEventsTest, PressDragReleaseGoesToTheDragHandlerAndCancelsTheClick) {
    Input::pointerDown(centre());
    frames(1);
    EXPECT_TRUE(Input::pointerHeld());
    EXPECT_TRUE(Input::pointerPressedThisFrame());
    Input::pointerMove(centre() + Vec2{0, 4});  // below the drag threshold
    frames(1);
    EXPECT_FALSE(Input::pointerPressedThisFrame());
    // 30 up is past the button's half height of 25, hence the exit, but still inside the panel.
    // The first drag entry is 26, the movement since the last position at 4, not the full 30.
    Input::pointerMove(centre() + Vec2{0, 30});
    frames(1);
    Input::pointerMove(centre() + Vec2{0, 40});
    frames(1);
    Input::pointerUp(centre() + Vec2{0, 40});
    frames(1);
    EXPECT_TRUE(Input::pointerReleasedThisFrame());
    // The pointer leaves the button (exit) as the drag begins; the press ends at once.
    EXPECT_EQ(g_log, (std::vector<std::string>{"button:enter", "button:down", "button:exit", "panel:begin-drag",
                                               "button:up",
                                               "panel:drag 26", "panel:drag 10", "panel:end-drag"}));
}

TEST_F(PointerEventsTest, ReleaseOutsideThePressedObjectGivesNoClick) {
    Input::pointerDown(centre());
    Input::pointerMove({10, 10});  // leaves the button and the panel
    // Without this the long move would start a drag on the panel, since 30 pixels are enough in
    // the drag test, and its entries would join the log. It is set before the frame runs.
    engine().extension<UiSystem>().events().setDragThreshold(100000);
    Input::pointerUp({10, 10});
    frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"button:enter", "button:down", "button:exit", "button:up"}));
}

TEST_F(PointerEventsTest, EventsGoToTheNearestHandlerAboveTheHit) {
    // A label on the button without handlers: the button takes the press.
    makeImage("label", &button->gameObject(), {50, 20});
    Input::tap(centre());
    frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"button:enter", "button:down", "button:up", "button:click1"}));
}

TEST_F(PointerEventsTest, DoubleTapCountsClicksAndBlockedObjectsGetNothing) {
    Input::tap(centre());
    frames(1);
    Input::tap(centre());
    frames(1);
    EXPECT_EQ(g_log.back(), "button:click2");
    g_log.clear();
    // A full-screen overlay above blocks the button.
    makeImage("overlay", canvas, {2000, 2000})->setColor({0, 0, 0, 0});
    frames(1);
    // Cleared after a frame has run, because the button loses the pointer to the overlay and may
    // log an exit that is not under test.
    g_log.clear();
    Input::tap(centre());
    frames(1);
    EXPECT_TRUE(g_log.empty());
    // Let rays through the overlay again.
    canvas->findChild("overlay")->addComponent<CanvasGroup>()->setBlocksRaycasts(false);
    // The pointer still rests on the button, so its enter comes during these frames and is cleared
    // with the rest; the tap below therefore starts with down. After the wait the click count
    // begins at 1 again.
    frames(40);
    g_log.clear();
    Input::tap(centre());
    frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"button:down", "button:up", "button:click1"}));
}

TEST_F(PointerEventsTest, ButtonClicksWhileInteractableAndHandlerDestroyedMidSequenceIsSafe) {
    auto* b = button->gameObject().addComponent<Button>();
    int clicks = 0;
    b->onClick().addListener(Callback::lambda([&] { ++clicks; }));
    Input::tap(centre());
    frames(1);
    EXPECT_EQ(clicks, 1);
    b->setInteractable(false);
    Input::tap(centre());
    frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b->currentState(), Selectable::SelectionState::Disabled);
    b->setInteractable(true);
    // Pressed object destroyed before the release: the release finds nothing.
    Input::pointerDown(centre());
    frames(1);
    // A frame runs between the destruction and the release, so the object is gone by the time the
    // pointer comes up.
    engine().destroy(&button->gameObject());
    frames(1);
    Input::pointerUp(centre());
    frames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventsTest, ClickHelperPressesAnObjectWithoutARaycast) {
    auto* b = button->gameObject().addComponent<Button>();
    int clicks = 0;
    b->onClick().addListener(Callback::lambda([&] { ++clicks; }));
    // Pointer input can no longer hit the button, so the click below can only come from the direct
    // call. It takes effect at once, with no frame needed.
    button->setRaycastTarget(false);
    UiSystem::of(engine()).events().click(button->gameObject());
    EXPECT_EQ(clicks, 1);
    expectNear(Input::screenPointOf(button->gameObject()), centre());
}

TEST_F(PointerEventsTest, SpriteSwapShowsTheStateSprites) {
    auto* b = button->gameObject().addComponent<Button>();
    auto tex = Texture::create(4, 4);
    auto pressed = Sprite::fromTexture(tex), disabled = Sprite::fromTexture(tex);
    b->setTransition(Selectable::Transition::SpriteSwap);
    // The second entry is shown while pressed and the fourth while disabled. The empty entries
    // make activeSprite() null once the pointer is released over the button.
    b->setSpriteState({nullptr, pressed, nullptr, disabled});
    Input::pointerDown(centre());
    frames(1);
    EXPECT_EQ(button->activeSprite(), pressed);
    Input::pointerUp(centre());
    frames(1);
    EXPECT_EQ(button->activeSprite(), nullptr);
    b->setInteractable(false);
    // No frame has run since the change, so disabling must swap the sprite immediately.
    EXPECT_EQ(button->activeSprite(), disabled);
}

// --- trigger overlaps

std::vector<std::string> g_triggers;
// Logs the tag of the other collider, not of its own object, to a log that the fixture does not
// clear; the test using it does so itself.
class TriggerRecorder : public Component, public ITriggerHandler2D {
public:
    void OnTriggerEnter2D(BoxCollider2D& o) override { g_triggers.push_back("enter " + o.gameObject().tag()); }
    void OnTriggerStay2D(BoxCollider2D& o) override { g_triggers.push_back("stay " + o.gameObject().tag()); }
    void OnTriggerExit2D(BoxCollider2D& o) override { g_triggers.push_back("exit " + o.gameObject().tag()); }
};

TEST_F(PointerEventsTest, TriggerOverlapsOnTheFixedStep) {
    g_triggers.clear();
    GameObject* item = makeRect("item", canvas, {50, 50});
    item->addComponent<BoxCollider2D>();
    item->addComponent<TriggerRecorder>();
    GameObject* pool = makeRect("pool", canvas, {50, 50}, {200, 0});
    pool->setTag("PapaPool");
    pool->addComponent<BoxCollider2D>();
    // Matching the fixed step to the frame step gives one overlap check per engine step, so each
    // step below adds one entry at most.
    engine().setFixedDeltaTime(0.02);
    engine().step(0.02);
    EXPECT_TRUE(g_triggers.empty());
    // Two 50-wide boxes overlap when their centres are less than 50 apart: 30 touches, 200 does
    // not. The first step in contact gives the enter and the second the stay.
    rt(pool).setAnchoredPosition({30, 0});
    engine().step(0.02);
    engine().step(0.02);
    rt(pool).setAnchoredPosition({200, 0});
    engine().step(0.02);
    EXPECT_EQ(g_triggers, (std::vector<std::string>{"enter PapaPool", "stay PapaPool", "exit PapaPool"}));
    // No fixed step in a short frame: nothing new.
    g_triggers.clear();
    rt(pool).setAnchoredPosition({0, 0});
    engine().step(0.001);
    EXPECT_TRUE(g_triggers.empty());
    // The 0.001 s left over from the short frame plus 0.02 s makes 0.021 s, enough for one fixed
    // step, which now finds the overlap.
    engine().step(0.02);
    EXPECT_EQ(g_triggers, (std::vector<std::string>{"enter PapaPool"}));
    // Disabling the other collider ends the contact with an exit.
    pool->getComponent<BoxCollider2D>()->setEnabled(false);
    engine().step(0.02);
    EXPECT_EQ(g_triggers.back(), "exit PapaPool");
    g_triggers.clear();
}

}  // namespace ui_test
