#pragma once

namespace platform {
class GameObject;
}

// A list row's object handed to the rows' shared rules (RankingRows): its
// rect, and the canvas group it fades in with, given it when it has none.
namespace RankingLigne {

// A new row of position i: transparent, 200 above its place, beneath the rows made before it.
void Placer(platform::GameObject& ligne, int i);
// The entrance of rank d (0..9 cascade in, any other stands at its place).
void ShowItem(platform::GameObject& ligne, int i, int d);

}  // namespace RankingLigne
