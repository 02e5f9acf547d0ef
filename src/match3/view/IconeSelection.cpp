/*
 * Two independent loops drive the cursor: a timer that reschedules itself swaps its opacity and
 * scale, and Update places it from the static Index. Start must read the resting scale before the
 * first pulse changes it.
 */
#include "match3/view/IconeSelection.h"

#include "foundation/SetTimeout.h"
#include "match3/runtime/ControllerM3.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace platform;

void IconeSelection::Start() {
    if (auto* rt = dynamic_cast<ui::RectTransform*>(gameObject().transformOrNull())) {
        rt->setAnchoredPosition(Parking);
        ValueScaleInitial = rt->localScale().x;
    }
    // Index is static and would otherwise keep the selection of an earlier screen.
    Index.x = -1;
    GestionOpacite();
}

void IconeSelection::GestionOpacite() {
    const float alpha = UpOrDown ? ValueBasse : 1.0f;
    const float s = UpOrDown ? ValueScaleInitial : ValueScaleInitial + ValueScaleMaxIconeAdded;
    if (auto* image = gameObject().getComponent<ui::Image>()) image->setColor({1, 1, 1, alpha});
    if (auto* t = gameObject().transformOrNull()) t->setLocalScale({s, s, s});
    // The flag flips at each step, so full opacity with the larger scale alternates with the
    // dimmed resting size.
    UpOrDown = !UpOrDown;
    // Bound to the cursor: the pulse ends with it.
    SetTimeout::Add(Callback::bind<&IconeSelection::GestionOpacite>(this), Speed);
}

void IconeSelection::Update() {
    auto* rt = dynamic_cast<ui::RectTransform*>(gameObject().transformOrNull());
    if (!rt) return;
    // The upper bound rejects the dropped-selection value. Rows go down and columns go right:
    // Index (2, 3) lands at (570, -238.4).
    if (Index.x >= 0 && Index.x < 25 && ControllerM3::CanMove())
        rt->setAnchoredPosition({PosDepartX + Index.y * 100, PosDepartY - Index.x * 100});
    else
        rt->setAnchoredPosition(Parking);
}
