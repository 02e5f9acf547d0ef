#pragma once
#include "match3/runtime/LevelHud.h"

// The match-3 screen's answer to the board's and the controller's HUD cues:
// each goes to the screen object that shows it (Match3ViewElements, the glass
// message, the cells-left bubble, the centre texts, the screen itself). The
// HUD's own calls wait for the registry the controller keeps.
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

    std::shared_ptr<Match3ViewElements> MakeElements() override;
    void UpdateView() override;
    void LoadNextImages() override;
    void ResetPanels() override;

    void EnableButtons() override;
    void DisableButtons() override;
    void GrayButtons() override;
    bool HasFoldButton() override;
    void HideFoldButton() override;
    void ActivateLevelTexts() override;
    void DeactivateLevelTexts() override;
    void ShowLevelTextsWithoutMenu() override;
    void HideLevelTextsWithoutMenu() override;
    void SetHelpButton(bool show) override;

    void UpdateElements() override;
    void InitJellyGauge() override;
    void UpdatePiggyGauge() override;
    void HideJellyGauge() override;
    void ObjectiveGained(bool ok) override;
    void PlayCupsEffect() override;
    void CheckColourBonus() override;
    void ShowGoBackTo(int level) override;
    void ClearWonBoard() override;
    void HideLevelWonFrame() override;
    void SetHeartCount(platform::GameObject& fx, int count) override;


    // Makes the board's cues reach this screen (the boot and the scene build call it).
    static void Install();
};
