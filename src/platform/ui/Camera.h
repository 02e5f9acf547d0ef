#pragma once
#include "platform/Component.h"
#include "platform/ui/Vector.h"

namespace platform::ui {

// An orthographic view of the world for world-space canvases and for turning
// pointer points into world points. Pixel-perfect by default: world units are
// screen pixels and the view is the screen, so the mapping is the identity.
// Otherwise it shows orthographicSize units above and below its position.
class Camera : public Component {
public:
    bool pixelPerfect() const { return pixelPerfect_; }
    void setPixelPerfect(bool v) { pixelPerfect_ = v; }
    float orthographicSize() const { return orthoSize_; }
    // Also turns pixel-perfect off.
    void setOrthographicSize(float s) {
        orthoSize_ = s > 0.001f ? s : 0.001f;
        pixelPerfect_ = false;
    }

    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 worldToScreenPoint(Vec3 world) const;

    // The first enabled camera on an active object tagged "MainCamera" (null: none).
    static Camera* main();

private:
    float unitsPerPixel() const;
    bool pixelPerfect_ = true;
    float orthoSize_ = 5;
};

}  // namespace platform::ui
