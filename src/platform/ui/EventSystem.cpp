/*
 * Turns the queued input of a frame into handler calls on objects. process() drains the queue into
 * the down, move, up, scroll and key routines, which share one PointerEventData: the press stores
 * the pressed and dragged objects there, and moves and the release act on them. Objects are held
 * by weak reference and read again after handler calls, since a handler may destroy them. Hover is
 * refreshed on presses, moves and releases and once more after the queue is empty.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui {

namespace {
constexpr double kDoubleClickSeconds = 0.3;
}

// The first raycast hit counts as the topmost; null when nothing lies under the point.
GameObject* EventSystem::topHit(Vec2 p) {
    auto hits = ui_.raycastAll(p);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

void EventSystem::process() {
    auto& in = ui_.input();
    // These flags describe one call only. A press and release queued together leave both pointer
    // flags set.
    in.pressedThisFrame = in.releasedThisFrame = in.keyPressedThisFrame = false;
    while (!in.events.empty()) {
        // Copied because pop_front destroys the queued element. Events a handler queues meanwhile
        // are run by this same loop.
        const auto ev = in.events.front();
        in.events.pop_front();
        using Kind = InputState::Event::Kind;
        switch (ev.kind) {
            // Until a first pointer event arrives, the stored position is only a default, so
            // pointerSeen_ holds back the hover refresh after the loop.
            case Kind::Down: pointerSeen_ = true; pointerDown(ev.position); break;
            case Kind::Move: pointerSeen_ = true; pointerMove(ev.position); break;
            case Kind::Up: pointerSeen_ = true; pointerUp(ev.position); break;
            case Kind::Scroll: scroll(ev.position); break;
            case Kind::Text:
            case Kind::Key:
                if (ev.kind == Kind::Key) in.keyPressedThisFrame = true;
                key(ev.kind == Kind::Text, ev.text);
                break;
        }
    }
    // What lies under a still pointer changes as objects move or appear.
    if (pointerSeen_ && (!touchMode_ || down_)) updateHover(topHit(data_.position));
    // Movement belongs to the events just run; without the reset a still pointer would go on
    // reporting its last step.
    data_.delta = {};
}

// Keys reach only the selected object, and only through an active InputField on it; otherwise they
// are dropped.
void EventSystem::key(bool typed, const std::string& text) {
    GameObject* sel = selected_.get();
    if (!sel) return;
    if (auto* field = sel->getComponent<InputField>(); field && field->isActiveAndEnabled()) {
        if (typed)
            field->typeText(text);
        else
            field->pressKey(text);
    }
}

void EventSystem::setSelected(GameObject* object) {
    if (selected_.get() == object) return;
    GameObject* old = selected_.get();
    // Stored before the callbacks, so a handler that asks for the current selection already gets
    // the new object.
    selected_ = object;
    if (old) execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (object) execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

// Sends exits from the old object upward, then enters from the new one upward, both stopping below
// their common parent. Going from C in A/B/C to D in A/D exits C and B, enters D and leaves A
// hovered without a call.
void EventSystem::updateHover(GameObject* newEnter) {
    GameObject* old = data_.pointerEnter.get();
    if (old == newEnter && old) return;
    // With no live old object there is no parent chain to walk, so the exits go by the recorded
    // hovered_ list.
    if (!newEnter || !old) {
        // Leave everything hovered (a dead object drops out silently).
        for (auto& r : hovered_)
            if (GameObject* h = r.get()) execute<IPointerExitHandler>(h, [&](IPointerExitHandler& x) { x.OnPointerExit(data_); });
        hovered_.clear();
        data_.pointerEnter = nullptr;
        if (!newEnter) return;
    }
    // The common parent of the old and the new object stays hovered.
    GameObject* common = nullptr;
    if (old)
        for (GameObject* a = newEnter; a && !common; a = a->parent())
            for (GameObject* b = old; b; b = b->parent())
                if (a == b) {
                    common = a;
                    break;
                }
    if (old) {
        for (GameObject* t = old; t && t != common; t = t->parent()) {
            execute<IPointerExitHandler>(t, [&](IPointerExitHandler& x) { x.OnPointerExit(data_); });
            std::erase_if(hovered_, [&](const Ref<GameObject>& r) { return r.get() == t || !r; });
        }
    }
    // Set between the two loops: exit handlers still read the old object here, enter handlers the
    // new one.
    data_.pointerEnter = newEnter;
    for (GameObject* t = newEnter; t && t != common; t = t->parent()) {
        execute<IPointerEnterHandler>(t, [&](IPointerEnterHandler& x) { x.OnPointerEnter(data_); });
        hovered_.emplace_back(t);
    }
}

void EventSystem::pointerDown(Vec2 p) {
    if (down_) pointerUp(data_.position);  // a lost release: end the old press first
    auto& in = ui_.input();
    in.pressedThisFrame = true;
    down_ = true;
    // The delta needs the previous position, so it is taken before the position is overwritten.
    data_.delta = p - data_.position;
    data_.position = p;
    data_.pressPosition = p;
    data_.eligibleForClick = true;
    data_.dragging = false;
    // Restored for each press, before OnInitializePotentialDrag runs below, so a handler can
    // switch the threshold off for this press alone.
    data_.useDragThreshold = true;
    data_.used = false;
    GameObject* hit = topHit(p);
    // Hover moves first, so an object gets its enter before its down.
    updateHover(hit);
    data_.pointerCurrentRaycast = hit;
    data_.pointerPressRaycast = hit;

    GameObject* pressed =
        executeHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
    // An object that handles only clicks must still be recorded as pressed, or the release would
    // find nothing to match.
    if (!pressed) pressed = handlerFor<IPointerClickHandler>(hit);
    // Focus follows the press: what takes selection, else nothing.
    setSelected(handlerFor<ISelectHandler>(hit));

    const double now = ui_.engine().time().unscaledTime;
    // Counts presses on the same object, each timed from the one before on the unscaled clock.
    // Presses at 1.0, 1.2 and 1.45 s count 1, 2, 3; one at 1.8 s, 0.35 s later, starts again at 1.
    if (pressed && pressed == lastPress_.get() && now - data_.clickTime < kDoubleClickSeconds)
        ++data_.clickCount;
    else
        data_.clickCount = 1;
    data_.clickTime = now;
    lastPress_ = pressed;
    data_.pointerPress = pressed;
    data_.rawPointerPress = hit;
    // Chosen at the press and kept until release, so a drag goes on after the pointer leaves the
    // object.
    data_.pointerDrag = handlerFor<IDragHandler>(hit);
    if (GameObject* d = data_.pointerDrag.get())
        execute<IInitializePotentialDragHandler>(
            d, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data_); });
}

void EventSystem::pointerMove(Vec2 p) {
    data_.delta = p - data_.position;
    data_.position = p;
    GameObject* hit = topHit(p);
    data_.pointerCurrentRaycast = hit;
    if (!touchMode_ || down_) updateHover(hit);
    if (down_) processDrag();
}

void EventSystem::processDrag() {
    GameObject* drag = data_.pointerDrag.get();
    if (!drag) return;
    if (!data_.dragging) {
        const Vec2 moved = data_.position - data_.pressPosition;
        // Measured from the press point, not from the last move. With a threshold of 10, a move of
        // (6, 6) is about 8.5 long and waits, while (8, 8) is about 11.3 and starts the drag.
        if (data_.useDragThreshold && moved.length() < static_cast<float>(dragThreshold_)) return;
        execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
        data_.dragging = true;
    }
    // A drag handler on another object takes the press over. When both are the same object the
    // press stays eligible, so a release over it can still click.
    if (GameObject* press = data_.pointerPress.get(); press != data_.pointerDrag.get()) {
        if (press) execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
        data_.eligibleForClick = false;
        // Cleared so that pointerUp does not send this object a second up.
        data_.pointerPress = nullptr;
        data_.rawPointerPress = nullptr;
    }
    if (GameObject* d = data_.pointerDrag.get()) execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::pointerUp(Vec2 p) {
    if (!down_) return;
    // A release at a new place is run as a move first, while down_ is still true, so the drag
    // handler sees the final position.
    if (p.x != data_.position.x || p.y != data_.position.y) pointerMove(p);
    auto& in = ui_.input();
    in.releasedThisFrame = true;
    down_ = false;
    GameObject* hit = topHit(p);
    data_.pointerCurrentRaycast = hit;
    if (GameObject* press = data_.pointerPress.get())
        execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    GameObject* clickHandler = handlerFor<IPointerClickHandler>(hit);
    // Read again because the up handler may have destroyed the object. A click and a drop exclude
    // each other: the drop is tried only when no click was sent.
    if (GameObject* press = data_.pointerPress.get(); press && press == clickHandler && data_.eligibleForClick)
        execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    else if (data_.dragging)
        executeHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(data_); });
    data_.eligibleForClick = false;
    data_.pointerPress = nullptr;
    data_.rawPointerPress = nullptr;
    // End-drag comes last, after any drop, and its handlers still see dragging and pointerDrag
    // set.
    if (GameObject* d = data_.pointerDrag.get(); d && data_.dragging)
        execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
    data_.dragging = false;
    data_.pointerDrag = nullptr;
    if (touchMode_) updateHover(nullptr);
    else updateHover(hit);
}

// For scroll events the queued position field carries the scroll amount; the target is whatever
// lies under the last known pointer position.
void EventSystem::scroll(Vec2 delta) {
    data_.scrollDelta = delta;
    executeHierarchy<IScrollHandler>(topHit(data_.position), [&](IScrollHandler& h) { h.OnScroll(data_); });
    data_.scrollDelta = {};
}

// Uses its own event data, so a real press in progress keeps its state. The selection does change,
// as with a real press, but no hover or drag events are sent.
void EventSystem::click(GameObject& object) {
    PointerEventData e;
    e.position = e.pressPosition = data_.position;
    e.eligibleForClick = true;
    e.clickCount = 1;
    e.pointerCurrentRaycast = &object;
    e.pointerPressRaycast = &object;
    e.rawPointerPress = &object;
    GameObject* pressed = executeHierarchy<IPointerDownHandler>(&object, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    if (!pressed) pressed = handlerFor<IPointerClickHandler>(&object);
    e.pointerPress = pressed;
    setSelected(handlerFor<ISelectHandler>(&object));
    if (pressed) execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    if (pressed && pressed == handlerFor<IPointerClickHandler>(&object))
        execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
}

}  // namespace platform::ui
