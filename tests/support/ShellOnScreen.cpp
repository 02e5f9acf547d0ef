/*
 * Opening runs the closing resets first, so shell state left by an earlier test does not carry
 * over.
 */
#include "support/ShellOnScreen.h"

#include "app/GameController.h"
#include "app/PopUpsManager.h"
#include "app/SFXManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellTemplates.h"
#include "boot/AppBoot.h"
#include "platform/Engine.h"

namespace testing_support {

void openShellScreens(platform::Engine& engine) {
    closeShellScreens();
    // Reset only here: closeShellScreens leaves the sound state alone.
    SFXManager::ResetForTesting();
    AppBoot::RegisterScenes(engine);
    ShellTemplates::BuildLoadingScene(engine);
    engine.step(1.0 / 60.0);
    // Cleared after the frame, overriding whatever that step left in it.
    GameController::InitCanceled = false;
}

void closeShellScreens() {
    GameController::ResetForTesting();
    ScreenLoader::ResetForTesting();
    PopUpsManager::ResetForTesting();
}

}  // namespace testing_support
