/*
 * Recomputes the anchored positions of the top bar's two groups.
 */
#include "match3/view/Match3PortraitLayoutGroup.h"

void Match3PortraitLayoutGroup::UpdateMenu() {
    if (!CanvasASeSizeDessus) return;
    const float W = CanvasASeSizeDessus->rect().width;
    // A width of 768 gives a gap of 67: groups at 67 and 444.
    const float gap = (W - TailleItem - TailleTirelire) / 3;
    if (GroupeGauche) GroupeGauche->setAnchoredPosition({gap, 0});
    if (GroupeDroite) GroupeDroite->setAnchoredPosition({TailleItem + 2 * gap, 0});
}
