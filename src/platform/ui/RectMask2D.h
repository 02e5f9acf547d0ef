#pragma once
#include "platform/Component.h"
#include "platform/ui/ComponentKind.h"
#include "platform/ui/Rect.h"

namespace platform::ui {

// Clips drawing and pointer hits of everything below the object to its rect
// while the component is enabled.
class RectMask2D : public Component {
public:
    RectMask2D() { addKinds(ComponentKind::RectMask2D); }
    // The clip rect in screen space (bounding box of the world corners).
    Rect clipRect() const;
};

}  // namespace platform::ui
