/*
 * Advances the stripe by smoothed frame time and wraps it by one tile.
 */
#include "ui/EffetLoading.h"

#include "foundation/ExtensionsMethods.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

void EffetLoading::Update() {
    auto* t = tr.get();
    if (!t) return;
    position += static_cast<float>(gameObject().engine().time().smoothDeltaTime) * speed;
    // With offset 0 and width 17, 17.3 becomes 0.3, so the overshoot is kept.
    if (tile_width > 0 && position - offset >= tile_width) position -= tile_width;
    ExtensionsMethods::SetAnchoredX(*t, position);
}
