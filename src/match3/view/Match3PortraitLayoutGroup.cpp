#include "match3/view/Match3PortraitLayoutGroup.h"

#include <algorithm>

void Match3PortraitLayoutGroup::UpdateMenu() {
    if (!CanvasASeSizeDessus) return;
    const float W = CanvasASeSizeDessus->rect().width;
    const float gap = (W - TailleItem - TailleTirelire) / 3;
    // A band too narrow for both groups shrinks them so that they overlap
    // neither each other nor what stands before the band's origin.
    float k = 1, ecart = gap;
    if (gap < -Debord && W > 0) {
        k = std::max(0.1f, (W + 3 * Debord) / (TailleItem + TailleTirelire));
        ecart = -Debord;
    }
    for (auto* g : {GroupeGauche.get(), GroupeDroite.get()})
        if (g) g->setLocalScale({k, k, 1});
    if (GroupeGauche) GroupeGauche->setAnchoredPosition({ecart, 0});
    if (GroupeDroite) GroupeDroite->setAnchoredPosition({TailleItem * k + 2 * ecart, 0});
}
