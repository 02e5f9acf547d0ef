#pragma once
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/PointerEventData.h"

namespace platform::ui {

class UiSystem;

// Dispatches the queued pointer and key events of a frame to the components
// under the pointer:
//  - enter/exit as the topmost hit changes (also while the pointer is held),
//    to every object between the old and the new one and their common parent;
//  - down to the nearest down handler above the hit (or, lacking one, the
//    nearest click handler), which becomes the pressed object;
//  - past the drag threshold, begin-drag then drag to the nearest drag handler;
//    a press taken by another object than the drag gets its up at once and no
//    click;
//  - on release: up to the pressed object, click when the release is over the
//    pressed object's click handler and the press is still eligible, drop to
//    the object under the pointer and end-drag to the dragged one.
class EventSystem {
public:
    explicit EventSystem(UiSystem& ui) : ui_(ui) {}

    // Runs the queued pointer and key events in order. Called by the Input phase.
    void process();

    int dragThreshold() const { return dragThreshold_; }
    void setDragThreshold(int px) { dragThreshold_ = px < 0 ? 0 : px; }
    // On a touch screen a release also ends the hover (exit), as the finger leaves.
    bool touchMode() const { return touchMode_; }
    void setTouchMode(bool v) { touchMode_ = v; }

    GameObject* currentSelected() const { return selected_.get(); }
    void setSelected(GameObject* object);
    const PointerEventData& pointer() const { return data_; }
    GameObject* hovered() const { return data_.pointerEnter.get(); }

    // Sends down, up and click straight to an object's handlers, as a tap on it
    // that no raycast needs to find (tests; scripted taps).
    void click(GameObject& object);

    // Event routing helpers, shared with widgets that forward events.
    template <class I, class F>
    static bool execute(GameObject* target, F&& call);
    template <class I>
    static GameObject* handlerFor(GameObject* from);
    template <class I, class F>
    static GameObject* executeHierarchy(GameObject* from, F&& call);

private:
    void pointerDown(Vec2 p);
    void pointerMove(Vec2 p);
    void pointerUp(Vec2 p);
    void scroll(Vec2 delta);
    void key(bool typed, const std::string& text);
    void updateHover(GameObject* newEnter);
    void processDrag();
    GameObject* topHit(Vec2 p);

    UiSystem& ui_;
    PointerEventData data_;
    std::vector<Ref<GameObject>> hovered_;
    Ref<GameObject> selected_;
    Ref<GameObject> lastPress_;
    int dragThreshold_ = 10;
    bool touchMode_ = false;
    bool down_ = false;
    bool pointerSeen_ = false;
};

template <class I, class F>
bool EventSystem::execute(GameObject* target, F&& call) {
    if (!target || target->destroying() || !target->activeInHierarchy()) return false;
    // Handlers may destroy components or objects: keep weak handles.
    std::vector<Ref<Component>> comps;
    for (auto* c : target->getComponents<Component>())
        if (dynamic_cast<I*>(c)) comps.emplace_back(c);
    bool any = false;
    for (auto& r : comps) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        any = true;
        target->engine().guarded("pointer event", [&] { call(*dynamic_cast<I*>(c)); });
    }
    return any;
}

template <class I>
GameObject* EventSystem::handlerFor(GameObject* from) {
    for (GameObject* o = from; o; o = o->parent()) {
        if (o->destroying()) continue;
        for (auto* c : o->getComponents<Component>())
            if (dynamic_cast<I*>(c) && c->isActiveAndEnabled()) return o;
    }
    return nullptr;
}

template <class I, class F>
GameObject* EventSystem::executeHierarchy(GameObject* from, F&& call) {
    GameObject* o = handlerFor<I>(from);
    if (o) execute<I>(o, std::forward<F>(call));
    return o;
}

}  // namespace platform::ui
