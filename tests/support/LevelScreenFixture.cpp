/*
 * Clears a level's screen and shared state between tests, and drives two steps of play on it: the
 * menu tap and the message that announces the moves. Taps go through the input system at the
 * button's place on screen.
 */
#include "support/LevelScreenFixture.h"

#include "match3/model/ModelChampisM3.h"
#include "match3/model/ModelObjectifM3.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/GestionRayonsVertHori.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/FXNbCoups.h"
#include "match3/view/MenuDefilantVertical.h"
#include "match3/view/UITexts.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/Input.h"

namespace testing_support {

void resetLevelModels() {
    ModelPartieMatch3::ResetToDefaults();
    ModelObjectifM3::ResetToDefaults();
    ModelChampisM3::ResetToDefaults();
}

void tearDownLevelScreen(platform::Engine& engine) {
    // The objects go first, while the state they may use is still in place; the resets below then
    // have the last word. Roots that were never created are skipped.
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

bool tapLevelMenu() {
    MenuDefilantVertical* m = MenuDefilantVertical::Current();
    if (!m) return false;
    platform::GameObject* b = nullptr;
    // The first of the two that is active is tapped, whichever way the menu is folded.
    for (platform::GameObject* o : {m->BouttonMenu.get(), m->ButtonMenuReplie.get()})
        if (!b && o && o->activeInHierarchy()) b = o;
    if (!b) return false;
    platform::ui::Input::tap(platform::ui::Input::screenPointOf(*b));
    return true;
}

bool openPlayWithTheMovesMessage(const std::function<void()>& frame, int maxFrames) {
    // The game the server made: the unfolded menu offers its fold button.
    ModelPartieMatch3::partie_dispo = true;
    FXNbCoups* fx = FXNbCoups::Creer("", false);
    if (!fx) return false;
    // This reference turns false once the message is destroyed, which ends the wait.
    const platform::Ref<platform::GameObject> message = &fx->gameObject();
    for (int n = 0; n < maxFrames && message; ++n) frame();
    return !message && !ControllerM3::InPause;
}

}  // namespace testing_support
