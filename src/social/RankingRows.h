#pragma once

namespace platform::ui {
class CanvasGroup;
class RectTransform;
}  // namespace platform::ui

// The rules the ranking pop-up's list pages share: rows 88 units apart, the
// first 35 below the top, and an entrance that drops at most ten rows in from
// above, one after the other, while the rest stand at their place at once.
namespace RankingRows {

inline constexpr float SPACING = 88;
inline constexpr float PADDING = 35;
// How far above its place a row starts its entrance.
inline constexpr float HAUTEUR_ENTREE = 200;
inline constexpr int LIGNES_ANIMEES = 10;
inline constexpr float DUREE_MOUVEMENT = 0.25f, DUREE_FONDU = 0.245f, DECALAGE = 0.08f, RETARD_FONDU = 0.005f;

// The anchored y of row i at rest.
inline float PositionLigne(int i) { return -PADDING - SPACING * static_cast<float>(i); }
// The height of a list content holding n rows.
inline float HauteurContenu(int n) { return SPACING * static_cast<float>(n) + 70; }

// Places a row just made for position i: 200 units above its place, at scale
// 1, drawn beneath the rows made before it (first child of the list).
void PlacerNouvelleLigne(platform::ui::RectTransform& row, int i);

// The entrance of the row at position i, of rank d from the row where the
// animation starts: for d 0..9 it falls from 200 above and fades in after
// 0.08 x d s (OutBack); any other d puts it at its place, opaque, at once.
// Earlier tweens of the row are killed first, so a new entrance never fights
// an old one. `alpha` may be null (no fade).
void Entree(platform::ui::RectTransform& row, platform::ui::CanvasGroup* alpha, int i, int d);

}  // namespace RankingRows
