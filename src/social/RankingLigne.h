#pragma once

namespace platform {
class GameObject;
}

// The placement and entrance the ranking lists' rows share: rows 88 apart,
// the first 35 below the top, each entering from 200 above its place.
namespace RankingLigne {

inline constexpr float SPACING = 88;
inline constexpr float PADDING = 35;
inline constexpr float DEPART = 200;

// Anchored y of row i at rest.
inline float PlaceY(int i) { return -PADDING - SPACING * static_cast<float>(i); }
// Height of a list of n rows.
inline float Hauteur(int n) { return static_cast<float>(n) * SPACING + 70; }

// A new row of position i: with a canvas group at alpha 0, 200 above its
// place, at scale 1, drawn beneath the rows made before it.
void Placer(platform::GameObject& ligne, int i);
// Rank d from the row the cascade starts at: 0..9 move down and fade in one
// after the other (0.08 s apart); any other rank stands at its place at once.
void ShowItem(platform::GameObject& ligne, int i, int d);

}  // namespace RankingLigne
