/*
 * Measures the canvas, or its own object when none is set, and publishes the result in static
 * fields.
 */
#include "cave/MasterDefilement.h"

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

void MasterDefilement::Rescale() {
    platform::GameObject* c = CanvasMaster.get();
    if (!c) c = &gameObject();
    SizeScreen = platform::ui::RectTransform::of(*c).rect().height;
    Have2Ranks = SizeScreen > HAUTEUR_DEUX_RANGS;
}
