#pragma once
#include <functional>

#include "platform/AudioBackend.h"
#include "platform/Engine.h"

namespace testing_support {

// The level models back to their defaults: the level's numbers, its goals,
// its mushrooms.
void resetLevelModels();

// What a level screen built in a test leaves behind, undone: the scene's
// roots destroyed, the board's state, the rays' effects, the level controller,
// the level models and the HUD's flags back to their start.
void tearDownLevelScreen(platform::Engine& engine);

// Taps the level's menu button the player sees, at its place on screen: the
// menu's while the menu is folded, the fold's while it is unfolded. False when
// neither shows. The tap lands on the engine's next frame.
bool tapLevelMenu();
// The game made as the server's reply makes it (a game in progress), then the
// level's moves message played as the game plays it then, frames stepped until
// it has landed: play is open and the HUD's buttons take taps. False when it
// never landed or play stayed shut.
bool openPlayWithTheMovesMessage(const std::function<void()>& frame, int maxFrames = 600);

// A level-screen test on an engine fixture (Base): sounds go to a silent
// backend of its own, the level starts from its defaults, and whatever the
// screen left goes when the test ends, before the engine does.
template <class Base>
class LevelScreenFixture : public Base {
protected:
    LevelScreenFixture() {
        platform::setAudio(&audio);
        resetLevelModels();
    }
    ~LevelScreenFixture() override {
        endLevelScreen();
        platform::setAudio(nullptr);
    }
    // The tear-down now, for a test whose own clean-up must follow it (it runs
    // again harmlessly at the end).
    void endLevelScreen() { tearDownLevelScreen(this->engine()); }

    platform::NullAudioBackend audio;
};

}  // namespace testing_support
