/*
 * Puts the static state that a level screen changes back to its defaults, so that one test's level
 * does not show through in the next.
 */
#include "support/LevelScreenFixture.h"

#include "match3/model/ModelChampisM3.h"
#include "match3/model/ModelObjectifM3.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/GestionRayonsVertHori.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/view/MenuDefilantVertical.h"
#include "match3/view/UITexts.h"
#include "platform/GameObject.h"

namespace testing_support {

void resetLevelModels() {
    ModelPartieMatch3::ResetToDefaults();
    ModelObjectifM3::ResetToDefaults();
    ModelChampisM3::ResetToDefaults();
}

void tearDownLevelScreen(platform::Engine& engine) {
    // Roots are looked up by name and the missing ones skipped, so this also works when no screen
    // was built, or a second time at the end of a test.
    for (const char* r : {"Match3", "Canvas", "Canvas x2", "Main Camera"})
        if (platform::GameObject* o = engine.find(r)) engine.destroyImmediate(o);
    BoardState::ResetAtScreenStart();
    BoardState::PlayingTuto = false;
    GestionRayonsVertHori::Effects.reset();
    ControllerM3::ResetForTesting();
    resetLevelModels();
    UITexts::ResetFlags();
    MenuDefilantVertical::bDeplie = false;
}

}  // namespace testing_support
