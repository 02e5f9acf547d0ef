#pragma once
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
