/*
 * Applies valuefinale to all three axes at start, if there is a transform.
 */
#include "match3/view/FxExplosion.h"

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

void FxExplosion::Start() {
    if (auto* t = gameObject().transformOrNull()) t->setLocalScale({valuefinale, valuefinale, valuefinale});
}
