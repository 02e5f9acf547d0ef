#pragma once
#include "platform/Component.h"
#include "platform/ui/ComponentKind.h"
#include "platform/ui/Color.h"
#include "platform/ui/Vector.h"

namespace platform::ui {

// A copy of the object's graphic drawn underneath, moved by effectDistance
// (canvas units) and tinted with effectColor.
class Shadow : public Component {
public:
    Shadow() { addKinds(ComponentKind::Shadow); }
    Color effectColor() const { return color_; }
    void setEffectColor(Color c) { color_ = c; }
    Vec2 effectDistance() const { return distance_; }
    void setEffectDistance(Vec2 d) { distance_ = d; }
    // When set, the shadow's alpha is multiplied by the graphic's alpha.
    bool useGraphicAlpha() const { return useGraphicAlpha_; }
    void setUseGraphicAlpha(bool v) { useGraphicAlpha_ = v; }

private:
    Color color_{0, 0, 0, 0.5f};
    Vec2 distance_{1, -1};
    bool useGraphicAlpha_ = true;
};

}  // namespace platform::ui
