/*
 * Finds the canvas an object belongs to, passes scale and sort order down from the canvases above,
 * and lays root canvases over the screen. Root status is worked out on each call from the enabled
 * canvases above, so disabling a parent canvas can turn a nested one into a root.
 */
#include "platform/ui/Canvas.h"

#include "platform/GameObject.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui {

void Canvas::Awake() {
    UiSystem::of(gameObject().engine());
    RectTransform::of(gameObject());
}

void Canvas::OnEnable() { fitToScreen(); }

void Canvas::setRenderMode(RenderMode m) {
    renderMode_ = m;
    fitToScreen();
}

Canvas* Canvas::of(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (!(o->componentKinds() & ComponentKind::Canvas)) continue;
        for (auto* c : o->componentList<Canvas>())
            if (c->enabled()) return c;
    }
    return nullptr;
}

bool Canvas::isRootCanvas() const {
    const GameObject* p = gameObject().parent();
    return !p || !Canvas::of(*p);
}

Canvas& Canvas::rootCanvas() {
    // A canvas that isn't a root has an enabled one above it, so the lookup can't give null.
    Canvas* c = this;
    while (!c->isRootCanvas()) c = Canvas::of(*c->gameObject().parent());
    return *c;
}

float Canvas::scaleFactor() const {
    if (!isRootCanvas()) return Canvas::of(*gameObject().parent())->rootCanvas().scaleFactor();
    if (renderMode_ == RenderMode::WorldSpace) return 1.0f;
    if (auto* s = gameObject().getComponent<CanvasScaler>(); s && s->enabled())
        return s->scaleFactorFor(UiSystem::of(gameObject().engine()).screenSize());
    return 1.0f;
}

int Canvas::effectiveSortingOrder() const {
    if (sortsOnItsOwn()) return sortingOrder_;
    // Reached only below another canvas, since a root sorts on its own.
    return Canvas::of(*gameObject().parent())->effectiveSortingOrder();
}

void Canvas::fitToScreen() {
    if (!isRootCanvas() || renderMode_ == RenderMode::WorldSpace) return;
    auto& rt = RectTransform::of(gameObject());
    const Vec2 screen = UiSystem::of(gameObject().engine()).screenSize();
    const float s = scaleFactor();
    rt.setAnchors({0, 0}, {0, 0});
    rt.setPivot({0.5f, 0.5f});
    // A 1536x2048 screen at factor 2 gives a 768x1024 rect, which the local scale below brings
    // back to full size.
    rt.setSizeDelta(s > 0 ? screen / s : screen);
    rt.setLocalScale({s, s, s});
    rt.setLocalEulerAngles({});
    rt.setAnchoredPosition3D({screen / 2, 0});
}

}  // namespace platform::ui
