#pragma once

namespace platform {
class GameObject;
}

// The level HUD's small widgets, built on the scene the match-3 screen made:
// the gem panel over the pop-ups, the harvest panel's podium, pig, clock and
// reactivate button, the hint bulb and the piggy bubble.
namespace Match3HudWidgets {

// hud: the HUD canvas; portrait: its "Match3_portrait" root.
void Build(platform::GameObject* hud, platform::GameObject* portrait);

}  // namespace Match3HudWidgets
