/*
 * Recomputes the object's anchored position from the followed rectangle each frame, each axis on
 * its own.
 */
#include "ui/ColleObject.h"

#include "foundation/ExtensionsMethods.h"

namespace Layout {

void ColleObject::Update() {
    // Tried again each frame until `parent` is set. Once both transforms are stored they are used
    // as they are, so changing `parent` later does not by itself switch the followed object.
    if (!parent_rect || !rect) {
        platform::GameObject* p = parent.get();
        if (!p) return;
        parent_rect = &platform::ui::RectTransform::of(*p);
        rect = &platform::ui::RectTransform::of(gameObject());
    }
    auto& own = *rect;
    auto& followed = *parent_rect;
    const auto size = followed.rect().size();
    switch (potitionVerticale) {
        case PositionsV::HAUT: ExtensionsMethods::SetAnchoredY(own, followed.anchoredPosition().y + offsetY); break;
        case PositionsV::BAS:
            // With the followed object at y 100, 40 high, and offsetY 5, this gives 100 - 40 + 5 =
            // 65.
            ExtensionsMethods::SetAnchoredY(own, followed.anchoredPosition().y - size.y + offsetY);
            break;
        case PositionsV::NONE: break;
    }
    switch (potitionHorizontale) {
        case PositionsH::GAUCHE: ExtensionsMethods::SetAnchoredX(own, followed.anchoredPosition().x + offsetX); break;
        case PositionsH::DROITE:
            ExtensionsMethods::SetAnchoredX(own, followed.anchoredPosition().x - size.x + offsetX);
            break;
        case PositionsH::NONE: break;
    }
}

}  // namespace Layout
