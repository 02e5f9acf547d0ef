#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/Engine.h"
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
#include "platform/ui/TriggerSystem.h"

namespace platform::ui {

UiSystem::UiSystem(Engine& engine)
    : engine_(engine), events_(std::make_unique<EventSystem>(*this)), triggers_(std::make_unique<TriggerSystem>(engine)) {
    engine.addPhaseHook(Phase::Input, "ui.pointer", [this](const FrameTime&) {
        updateLayout();
        events_->process();
    });
    engine.addPhaseHook(Phase::FixedStep, "ui.triggers", [this](const FrameTime&) { triggers_->step(); });
    engine.addPhaseHook(Phase::Render, "ui.layout", [this](const FrameTime&) { updateLayout(); });
}

UiSystem::~UiSystem() = default;

UiSystem& UiSystem::of(Engine& engine) { return engine.extension<UiSystem>(); }
UiSystem& UiSystem::current() { return of(Engine::current()); }

namespace {
void collectActive(GameObject& o, std::vector<GameObject*>& out) {
    if (!o.activeSelf() || o.destroying()) return;
    out.push_back(&o);
    for (std::size_t i = 0; i < o.childCount(); ++i) collectActive(*o.child(i), out);
}

std::vector<GameObject*> activeObjects(Engine& e) {
    std::vector<GameObject*> out;
    for (std::size_t i = 0; i < e.rootCount(); ++i) collectActive(*e.root(i), out);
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
    for (auto* o : activeObjects(engine_))
        if (auto* c = enabledComponent<Canvas>(*o)) c->fitToScreen();
}

void UiSystem::updateLayout() {
    const auto objects = activeObjects(engine_);
    for (auto* o : objects)
        if (auto* c = enabledComponent<Canvas>(*o)) c->fitToScreen();
    for (int axis = 0; axis < 2; ++axis) {
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            if (auto* g = enabledComponent<LayoutGroup>(**it)) g->calculateLayoutInput(axis);
        for (auto* o : objects) {
            if (auto* f = enabledComponent<ContentSizeFitter>(*o)) f->apply(axis);
            if (auto* a = enabledComponent<AspectRatioFitter>(*o)) a->apply();
            if (auto* g = enabledComponent<LayoutGroup>(*o)) g->setLayout(axis);
        }
    }
}

namespace {
struct Batch {
    Canvas* canvas;
    int order;
    std::vector<DrawItem> items;
};

void visit(GameObject& o, Canvas* canvas, bool clipped, Rect clip, std::vector<Batch>& batches, std::size_t batch) {
    if (!o.activeSelf() || o.destroying()) return;
    if (auto* c = enabledComponent<Canvas>(o)) {
        if (!canvas || c->overrideSorting()) {
            batches.push_back({c, c->sortingOrder(), {}});
            batch = batches.size() - 1;
        }
        canvas = c;
    }
    if (auto* m = enabledComponent<RectMask2D>(o)) {
        const Rect r = m->clipRect();
        clip = clipped ? clip.intersect(r) : r;
        clipped = true;
    }
    if (canvas) {
        for (auto* g : o.getComponents<Graphic>()) {
            if (!g->enabled()) continue;
            DrawItem item;
            item.graphic = g;
            item.canvas = batches[batch].canvas;
            item.sortingOrder = batches[batch].order;
            item.groupAlpha = CanvasGroup::effectiveAlpha(o);
            item.clipped = clipped;
            item.clipRect = clip;
            item.localToWorld = g->rectTransform().localToWorldMatrix();
            for (auto* s : o.getComponents<Shadow>())
                if (s->enabled()) item.shadows.push_back(s);
            batches[batch].items.push_back(std::move(item));
        }
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i), canvas, clipped, clip, batches, batch);
}
}  // namespace

std::vector<DrawItem> UiSystem::drawList() {
    std::vector<Batch> batches;
    for (std::size_t i = 0; i < engine_.rootCount(); ++i) visit(*engine_.root(i), nullptr, false, {}, batches, 0);
    std::stable_sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) { return a.order < b.order; });
    std::vector<DrawItem> out;
    for (auto& b : batches)
        for (auto& it : b.items) out.push_back(std::move(it));
    return out;
}

std::vector<RaycastResult> UiSystem::raycastAll(Vec2 screen) {
    const auto list = drawList();
    std::vector<RaycastResult> hits;
    for (std::size_t i = list.size(); i-- > 0;) {
        const DrawItem& it = list[i];
        Graphic* g = it.graphic;
        if (!g->raycastTarget()) continue;
        // A world canvas is seen through the main camera.
        Vec2 point = screen;
        if (it.canvas && it.canvas->rootCanvas().renderMode() == Canvas::RenderMode::WorldSpace)
            if (Camera* cam = Camera::main()) point = cam->screenToWorldPoint({screen, 0}).xy();
        if (it.clipped && !it.clipRect.contains(point)) continue;
        if (!CanvasGroup::allowsRaycasts(g->gameObject())) continue;
        if (!g->rectTransform().containsScreenPoint(point)) continue;
        hits.push_back({&g->gameObject(), g, static_cast<int>(i), screen});
    }
    return hits;
}

}  // namespace platform::ui
