/*
 * Maps points between screen pixels and world units around the camera's position, and looks up the
 * main camera. The two mappings undo each other, share one scale for both axes and pass z through
 * unchanged.
 */
#include "platform/ui/Camera.h"

#include "platform/Engine.h"
#include "platform/ui/Transform.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui {

float Camera::unitsPerPixel() const {
    const float h = UiSystem::of(gameObject().engine()).screenSize().y;
    // With orthoSize_ 5 on a screen 1000 pixels high, 10 units span 1000 pixels, so a pixel is
    // 0.01 units.
    return 2 * orthoSize_ / h;
}

Vec3 Camera::screenToWorldPoint(Vec3 s) const {
    if (pixelPerfect_) return s;
    const Vec2 screen = UiSystem::of(gameObject().engine()).screenSize();
    const Vec3 pos = Transform::of(gameObject()).position();
    const float k = unitsPerPixel();
    return {pos.x + (s.x - screen.x / 2) * k, pos.y + (s.y - screen.y / 2) * k, s.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 w) const {
    if (pixelPerfect_) return w;
    const Vec2 screen = UiSystem::of(gameObject().engine()).screenSize();
    const Vec3 pos = Transform::of(gameObject()).position();
    const float k = unitsPerPixel();
    return {(w.x - pos.x) / k + screen.x / 2, (w.y - pos.y) / k + screen.y / 2, w.z};
}

Camera* Camera::main() {
    for (GameObject* o : Engine::current().findAllWithTag("MainCamera"))
        if (o->activeInHierarchy())
            for (auto* c : o->getComponents<Camera>())
                if (c->enabled()) return c;
    return nullptr;
}

}  // namespace platform::ui
