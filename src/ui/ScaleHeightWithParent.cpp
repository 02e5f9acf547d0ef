/*
 * Each frame, compares the watched object's rect height with the last one used and, once it has
 * moved by 0.1 or more, sets this object's scale to height over preferred height: 150 against a
 * preferred 100 gives 1.5.
 */
#include "ui/ScaleHeightWithParent.h"

#include <cmath>

#include "foundation/ExtensionsMethods.h"
#include "foundation/Logger.h"

namespace Layout {

void ScaleHeightWithParent::take() {
    platform::GameObject* p = parent.get();
    if (!p) return;
    if (!parent_layout) parent_layout = p->getComponent<platform::ui::LayoutElement>();
    if (!parent_transform) parent_transform = dynamic_cast<platform::ui::RectTransform*>(p->transformOrNull());
}

void ScaleHeightWithParent::LateUpdate() {
    if (!parent) return;
    take();
    if (!parent_layout || !parent_transform) return;
    const float h = parent_transform->rect().height;
    if (std::fabs(h - last_height) < 0.1f) return;
    // Stored before the check below, so a null preferred height logs once per height change, not
    // every frame.
    last_height = h;
    const float preferred = parent_layout->preferredHeight();
    // A preferred height of zero (or unset) would give an unbounded scale.
    if (!(preferred > 0)) {
        Logger::LogWarning("[ScaleHeightWithParent] hauteur preferee nulle", gameObject().name());
        return;
    }
    ExtensionsMethods::SetScale(platform::ui::Transform::of(gameObject()), h / preferred);
}

}  // namespace Layout
