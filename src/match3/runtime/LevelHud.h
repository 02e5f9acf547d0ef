#pragma once
#include <memory>

#include "platform/HookState.h"

class Match3ViewElements;
namespace platform {
class GameObject;
}

// What the board and the level's messages ask of the level screen's HUD,
// which stands above them: its gauges, bursts and centre texts. The level
// screen installs its own at start-up and when its scene is built; until
// then (a board with no screen) every cue does nothing.
class LevelHud {
public:
    virtual ~LevelHud() = default;

    // The jelly gauge and its rate back to full size, as a centre message lands.
    virtual void PopJellyGauge() {}
    // The glass panel's burst as the moves message lands, and its moves count.
    virtual void PlayMovesLeftParticles() {}
    virtual void ShowMovesCount() {}
    // The burst as the cells-left message lands.
    virtual void PlayCellsLeftParticles() {}
    // A cell turned pink: the cells-left bubble counts it.
    virtual void PulseCellsLeftBubble() {}
    // The mushroom distributor's pulse as it drops a mushroom.
    virtual void ShakeChampiDispenser() {}
    // The centre text of a board shuffle.
    virtual void ShowShuffleText() {}
    // The centre compliment 1..3 of a move.
    virtual void ShowCompliment(int /*n*/) {}
    // The passage to the next level's board.
    virtual void ShowLevelTransition() {}
    // The gems counter leaves as the level is lost.
    virtual void HideGems() {}

    // --- the screen's objects, made when the level screen's objects are found
    virtual std::shared_ptr<Match3ViewElements> MakeElements() { return nullptr; }
    // The HUD texts refreshed; the next level's images loaded.
    virtual void UpdateView() {}
    virtual void LoadNextImages() {}
    // The screen's panels' own switches back to their start (tests).
    virtual void ResetPanels() {}

    // --- the HUD's buttons and level texts
    virtual void EnableButtons() {}
    virtual void DisableButtons() {}
    virtual void GrayButtons() {}
    // The folded menu's button: whether the screen has one, and it leaving.
    virtual bool HasFoldButton() { return false; }
    virtual void HideFoldButton() {}
    virtual void ActivateLevelTexts() {}
    virtual void DeactivateLevelTexts() {}
    // The level texts shown without the sliding menu, or hidden as it unfolds.
    virtual void ShowLevelTextsWithoutMenu() {}
    virtual void HideLevelTextsWithoutMenu() {}
    // The help button shown or hidden.
    virtual void SetHelpButton(bool /*show*/) {}

    // --- the gauges and the level's results
    virtual void UpdateElements() {}
    virtual void InitJellyGauge() {}
    virtual void UpdatePiggyGauge() {}
    // The jelly gauge and its rate leave as the board is won.
    virtual void HideJellyGauge() {}
    // The server's answer to the objective reached.
    virtual void ObjectiveGained(bool /*ok*/) {}
    virtual void PlayCupsEffect() {}
    virtual void CheckColourBonus() {}
    // The banner of the level the player goes back to.
    virtual void ShowGoBackTo(int /*level*/) {}
    // The won board's cells, glows and jellies go.
    virtual void ClearWonBoard() {}
    // The level-won frame scales away.
    virtual void HideLevelWonFrame() {}
    // The lives-gained effect flies in this many hearts.
    virtual void SetHeartCount(platform::GameObject& /*fx*/, int /*count*/) {}


    // The installed HUD, or the one that does nothing.
    static LevelHud& Get();
    // The screen's HUD; it must outlive the program (a static of its owner).
    static void Install(LevelHud* hud);
    static platform::HookStates Hooks();
};
