/*
 * Flattens its object's local z once at start; a transform that is not a RectTransform is left
 * alone.
 */
#include "match3/view/SetStartZnull.h"

#include "foundation/ExtensionsMethods.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

void SetStartZnull::Start() {
    if (auto* rt = dynamic_cast<platform::ui::RectTransform*>(gameObject().transformOrNull()))
        ExtensionsMethods::NullifyZ(*rt);
}
