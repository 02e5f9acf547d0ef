/*
 * Ties a drawn component to its object's rect and canvas, and supplies the default mesh: a single
 * quad over the whole rect in the tinted colour.
 */
#include "platform/ui/Graphic.h"

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

void Graphic::Awake() { RectTransform::of(gameObject()); }

RectTransform& Graphic::rectTransform() const { return RectTransform::of(gameObject()); }

Canvas* Graphic::canvas() const { return Canvas::of(gameObject()); }

void Graphic::buildMesh(UiMesh& out) const {
    out.clear();
    const Rect r = rectTransform().rect();
    out.addQuad(r.min(), r.max(), {0, 0}, {1, 1}, drawColor());
}

}  // namespace platform::ui
