#pragma once
#include "match3/runtime/LevelHud.h"

// The match-3 screen's answer to the board's HUD cues: each goes to the
// screen object that shows it (Match3ViewElements, the glass message, the
// cells-left bubble, the centre texts).
class Match3Hud final : public LevelHud {
public:
    void PopJellyGauge() override;
    void PlayMovesLeftParticles() override;
    void ShowMovesCount() override;
    void PlayCellsLeftParticles() override;
    void PulseCellsLeftBubble() override;
    void ShakeChampiDispenser() override;
    void ShowShuffleText() override;
    void ShowCompliment(int n) override;
    void ShowLevelTransition() override;
    void HideGems() override;

    // Makes the board's cues reach this screen (the boot and the scene build call it).
    static void Install();
};
