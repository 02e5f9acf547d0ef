/*
 * Hooks layout, pointer events and trigger steps into the engine's phases, and answers draw and
 * raycast queries from a walk of the object tree. Both queries go through batches(): visit()
 * gathers graphics per canvas, carrying canvas, clip and world matrix down the tree, then the
 * batches are sorted by order. drawList() flattens them back to front, while raycastAll() reads
 * them from the end. Neither query runs the layout, so call updateLayout() first when sizes or
 * places may have changed.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cstdint>

#include "platform/Engine.h"
#include "platform/HierarchyVersion.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Transform.h"
#include "platform/ui/TriggerSystem.h"

namespace platform::ui {

UiSystem::UiSystem(Engine& engine)
    : engine_(engine), events_(std::make_unique<EventSystem>(*this)), triggers_(std::make_unique<TriggerSystem>(engine)) {
    // Layout runs ahead of the events, so rects changed since the last pass are settled when the
    // pointer is handled. The hooks capture this: the system must live as long as the engine may
    // call them.
    engine.addPhaseHook(Phase::Input, "ui.pointer", [this](const FrameTime&) {
        updateLayout();
        events_->process();
    });
    engine.addPhaseHook(Phase::FixedStep, "ui.triggers", [this](const FrameTime&) { triggers_->step(); });
    engine.addPhaseHook(Phase::Render, "ui.layout", [this](const FrameTime&) { updateLayout(); });
}

// Defined here because the header only forward-declares EventSystem and TriggerSystem, and
// unique_ptr needs the complete types to delete them.
UiSystem::~UiSystem() = default;

UiSystem& UiSystem::of(Engine& engine) { return engine.extension<UiSystem>(); }
UiSystem& UiSystem::current() { return of(Engine::current()); }

namespace {
// Active objects holding any of the kinds asked for, in tree order.
void collectActive(GameObject& o, std::uint32_t kinds, std::vector<GameObject*>& out) {
    // An inactive or dying object cuts off its whole subtree.
    if (!o.activeSelf() || o.destroying()) return;
    // Pushed before its children are walked: updateLayout() relies on parents preceding their
    // descendants.
    if (o.componentKinds() & kinds) out.push_back(&o);
    for (std::size_t i = 0; i < o.childCount(); ++i) collectActive(*o.child(i), kinds, out);
}

std::vector<GameObject*> activeObjects(Engine& e, std::uint32_t kinds) {
    std::vector<GameObject*> out;
    for (std::size_t i = 0; i < e.rootCount(); ++i) collectActive(*e.root(i), kinds, out);
    return out;
}

template <class T>
T* enabledComponent(GameObject& o) {
    auto* c = o.getComponent<T>();
    return c && c->enabled() ? c : nullptr;
}
}  // namespace

void UiSystem::setScreenSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    for (auto* o : activeObjects(engine_, ComponentKind::Canvas))
        if (auto* c = enabledComponent<Canvas>(*o)) c->fitToScreen();
}

const std::vector<GameObject*>& UiSystem::layoutObjects() {
    // The cached pointers are raw, so the version must move whenever a listed object is destroyed,
    // deactivated or moved in the tree.
    if (layoutVersion_ != layoutTreeVersion()) {
        layoutObjects_ = activeObjects(engine_, ComponentKind::Layout);
        layoutVersion_ = layoutTreeVersion();
    }
    return layoutObjects_;
}

void UiSystem::updateLayout() {
    // Only objects with a canvas, a group or a fitter take part: the others are
    // passed over by one bit test. A copy: a fitter may change the tree.
    const std::vector<GameObject*> objects = layoutObjects();
    for (auto* o : objects)
        if (auto* c = enabledComponent<Canvas>(*o)) c->fitToScreen();
    // The width pass finishes, placing included, before the height pass starts, so heights can
    // depend on final widths.
    for (int axis = 0; axis < 2; ++axis) {
        // Reverse tree order reaches children before parents: panel, row, label is measured as
        // label, row, panel, so a group can add up groups nested in it.
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            if (auto* g = enabledComponent<LayoutGroup>(**it)) g->calculateLayoutInput(axis);
        for (auto* o : objects) {
            // Now parents come first, and an object settles its own size before its group shares
            // that space among the children. The aspect fitter takes no axis and so runs in both
            // passes.
            if (auto* f = enabledComponent<ContentSizeFitter>(*o)) f->apply(axis);
            if (auto* a = enabledComponent<AspectRatioFitter>(*o)) a->apply();
            if (auto* g = enabledComponent<LayoutGroup>(*o)) g->setLayout(axis);
        }
    }
}

namespace {
// Graphics sorted as one unit under the canvas that opened the batch. places runs parallel to
// items for raycasts and stays empty for drawing.
struct Batch {
    Canvas* canvas;
    int order;
    std::vector<DrawItem> items;
    std::vector<int> places;  // for raycasts: each item's place among all the batch's graphics
    int graphics = 0;
};

// The world matrix of a visited object, worked out once and only when a
// graphic at or below it asks: the parent's matrix times its own local one,
// as Transform::localToWorldMatrix multiplies them, so the values are the same.
struct WorldMatrix {
    // parent points into the calling visit()'s stack frame, so a WorldMatrix must not outlive that
    // walk.
    WorldMatrix(const WorldMatrix* p, const Transform* t) : parent(p), transform(t) {}
    const WorldMatrix* parent;
    const Transform* transform;  // null: the parent's matrix passes through
    mutable bool known = false;
    mutable Matrix4 value;
    const Matrix4& get() const {
        if (!known) {
            const Matrix4 base = parent ? parent->get() : Matrix4{};
            value = transform ? base * transform->localMatrix() : base;
            known = true;
        }
        return value;
    }
};

struct Visit {
    std::vector<Batch>& batches;
    bool forRaycasts;  // only raycast targets, without matrices, alpha or shadows
};

// State is passed by value, so a canvas or mask affects its own object and descendants but not its
// siblings. The batch is an index because push_back may move the vector's elements.
void visit(GameObject& o, Canvas* canvas, bool clipped, Rect clip, bool groupAbove, const WorldMatrix* parentWorld,
           Visit& v, std::size_t batch) {
    if (!o.activeSelf() || o.destroying()) return;
    const std::uint32_t kinds = o.componentKinds();
    if (kinds & ComponentKind::Canvas)
        if (auto* c = enabledComponent<Canvas>(o)) {
            // A nested canvas without overrideSorting stays in the enclosing batch, and its own
            // sortingOrder is not read.
            if (!canvas || c->overrideSorting()) {
                v.batches.push_back({c, c->sortingOrder(), {}, {}, 0});
                batch = v.batches.size() - 1;
            }
            canvas = c;
        }
    if (kinds & ComponentKind::RectMask2D)
        if (auto* m = enabledComponent<RectMask2D>(o)) {
            // Nested masks narrow the clip: x ranges 0..100 and 50..200 leave 50..100. The clipped
            // flag keeps an empty intersection distinct from having no mask.
            const Rect r = m->clipRect();
            clip = clipped ? clip.intersect(r) : r;
            clipped = true;
        }
    groupAbove = groupAbove || (kinds & ComponentKind::CanvasGroup);
    WorldMatrix world{parentWorld, o.transformOrNull()};
    if (canvas && (kinds & ComponentKind::Graphic)) {
        // This reference holds only until the recursion below, which may grow v.batches.
        Batch& b = v.batches[batch];
        // Asking a graphic for its rect transform adds one where there is none:
        // the list is then copied, as it changes.
        const bool listSteady = dynamic_cast<RectTransform*>(o.transformOrNull()) != nullptr;
        std::vector<Graphic*> copy;
        if (!listSteady) copy = o.getComponents<Graphic>();
        auto add = [&](Graphic* g) {
            if (!g->enabled()) return;
            // Counted before the raycastTarget test, so non-targets take a place too: an enabled
            // background that is no target gets 0, the button after it 1.
            const int place = b.graphics++;
            if (v.forRaycasts) {
                if (!g->raycastTarget()) return;
                DrawItem item;
                item.graphic = g;
                item.canvas = b.canvas;
                item.clipped = clipped;
                item.clipRect = clip;
                b.items.push_back(std::move(item));
                b.places.push_back(place);
                return;
            }
            DrawItem item;
            item.graphic = g;
            item.canvas = b.canvas;
            item.sortingOrder = b.order;
            item.groupAlpha = groupAbove ? CanvasGroup::effectiveAlpha(o) : 1.0f;
            item.clipped = clipped;
            item.clipRect = clip;
            // Without a rect transform at the start, rectTransform() may just have added one that
            // world, built earlier, does not know; the matrix is then asked of it directly.
            item.localToWorld = listSteady ? world.get() : g->rectTransform().localToWorldMatrix();
            if (kinds & ComponentKind::Shadow)
                for (auto* s : o.componentList<Shadow>())
                    if (s->enabled()) item.shadows.push_back(s);
            b.items.push_back(std::move(item));
        };
        if (listSteady)
            for (auto* g : o.componentList<Graphic>()) add(g);
        else
            for (auto* g : copy) add(g);
    }
    // Children follow their parent's graphics, so within a batch they draw over them, and later
    // siblings over earlier ones.
    for (std::size_t i = 0; i < o.childCount(); ++i)
        visit(*o.child(i), canvas, clipped, clip, groupAbove, &world, v, batch);
}

std::vector<Batch> batches(Engine& engine, bool forRaycasts) {
    std::vector<Batch> out;
    Visit v{out, forRaycasts};
    // The batch index 0 is a placeholder: it is not used until a canvas has opened a batch and set
    // the real one.
    for (std::size_t i = 0; i < engine.rootCount(); ++i) visit(*engine.root(i), nullptr, false, {}, false, nullptr, v, 0);
    // Stability keeps tree order among equals: orders 0, 5, 0 become first, third, second.
    std::stable_sort(out.begin(), out.end(), [](const Batch& a, const Batch& b) { return a.order < b.order; });
    return out;
}
}  // namespace

std::vector<DrawItem> UiSystem::drawList() {
    auto sorted = batches(engine_, false);
    std::size_t n = 0;
    for (auto& b : sorted) n += b.items.size();
    std::vector<DrawItem> out;
    out.reserve(n);
    for (auto& b : sorted)
        for (auto& it : b.items) out.push_back(std::move(it));
    return out;
}

std::vector<RaycastResult> UiSystem::raycastAll(Vec2 screen) {
    // The raycast targets alone, each with its place in the whole draw order.
    const auto sorted = batches(engine_, true);
    std::vector<RaycastResult> hits;
    int before = 0;
    std::vector<int> starts;
    starts.reserve(sorted.size());
    for (auto& b : sorted) {
        // Each batch starts after all graphics of those behind it: with 3 and 2 graphics the
        // starts are 0 and 3, so place 1 in the second batch reports 4.
        starts.push_back(before);
        before += b.graphics;
    }
    // Testing before decrementing lets the unsigned index reach 0 and end without wrapping, also
    // for an empty list.
    for (std::size_t k = sorted.size(); k-- > 0;) {
        const Batch& b = sorted[k];
        for (std::size_t i = b.items.size(); i-- > 0;) {
            const DrawItem& it = b.items[i];
            Graphic* g = it.graphic;
            // A world canvas is seen through the main camera.
            Vec2 point = screen;
            // With no main camera the screen point is used unchanged. The converted point serves
            // the tests only; the hit reports the original screen position.
            if (it.canvas && it.canvas->rootCanvas().renderMode() == Canvas::RenderMode::WorldSpace)
                if (Camera* cam = Camera::main()) point = cam->screenToWorldPoint({screen, 0}).xy();
            if (it.clipped && !it.clipRect.contains(point)) continue;
            if (!CanvasGroup::allowsRaycasts(g->gameObject())) continue;
            if (!g->rectTransform().containsScreenPoint(point)) continue;
            hits.push_back({&g->gameObject(), g, starts[k] + b.places[i], screen});
        }
    }
    return hits;
}

}  // namespace platform::ui
