#pragma once
#include "platform/HookState.h"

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

    // The installed HUD, or the one that does nothing.
    static LevelHud& Get();
    // The screen's HUD; it must outlive the program (a static of its owner).
    static void Install(LevelHud* hud);
    static platform::HookStates Hooks();
};
