#pragma once
#include <memory>

#include "platform/Component.h"
#include "platform/ui/ComponentKind.h"
#include "platform/ui/Color.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/Vector.h"

namespace platform::ui {

class Canvas;
class RectTransform;
class Texture;

// Anything drawn on a canvas and hit by the pointer: images, text labels.
// The colour is kept as set (alpha 255 stays 255) and clamped when drawn. A
// raycast target takes the pointer whatever its alpha.
class Graphic : public Component {
public:
    Graphic() { addKinds(ComponentKind::Graphic); }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void setAlpha(float a) { color_.a = a; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool v) { raycastTarget_ = v; }

    // A multiplier the widgets' transitions put over the colour (pressed tint, a
    // toggle's check mark shown or hidden); the drawn colour is colour x tint.
    Color tint() const { return tint_; }
    void setTint(Color c) { tint_ = c; }
    // The colour as drawn: colour x tint, clamped.
    Color drawColor() const {
        const Color c = color_.clamped(), t = tint_.clamped();
        return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
    }

    RectTransform& rectTransform() const;
    Canvas* canvas() const;

    // The triangles to draw, in local space, with the clamped colour.
    virtual void buildMesh(UiMesh& out) const;
    // The texture the mesh samples (null: a flat colour).
    virtual std::shared_ptr<Texture> mainTexture() const { return nullptr; }
    // The size a layout group gives it by preference; negative: no preference.
    virtual Vec2 preferredSize() const { return {-1, -1}; }

protected:
    void Awake() override;

private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
};

}  // namespace platform::ui
