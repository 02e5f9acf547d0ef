/*
 * Puts ranking rows at the resting height PositionLigne gives them, either at once or through a
 * delayed drop and fade run by the tween library.
 */
#include "social/RankingRows.h"

#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace tween = platform::tween;

namespace RankingRows {

void PlacerNouvelleLigne(platform::ui::RectTransform& row, int i) {
    row.setAnchoredPosition({row.anchoredPosition().x, PositionLigne(i) + HAUTEUR_ENTREE});
    row.setLocalScale({1, 1, 1});
    row.gameObject().setAsFirstSibling();
}

void Entree(platform::ui::RectTransform& row, platform::ui::CanvasGroup* alpha, int i, int d) {
    tween::kill(&row);
    if (alpha) tween::kill(alpha);
    const float place = PositionLigne(i);
    if (d < 0 || d >= LIGNES_ANIMEES) {
        row.setAnchoredPosition({row.anchoredPosition().x, place});
        if (alpha) alpha->setAlpha(1);
        return;
    }
    const float retard = DECALAGE * static_cast<float>(d);
    // For i = 2 the place is -35 - 176 = -211, so a dropped row starts at -11.
    row.setAnchoredPosition({row.anchoredPosition().x, place + HAUTEUR_ENTREE});
    tween::anchorPosY(row, place, DUREE_MOUVEMENT).setDelay(retard).setEase(platform::tween::Ease::OutBack);
    if (alpha) {
        alpha->setAlpha(0);
        // With d = 3 the fall runs from 0.24 s and the fade from 0.245 s; both end at 0.49 s.
        tween::fade(*alpha, 1, DUREE_FONDU).setDelay(retard + RETARD_FONDU).setEase(platform::tween::Ease::OutBack);
    }
}

}  // namespace RankingRows
