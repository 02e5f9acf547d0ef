// The level controller's side of the sliding menu: the fast unfold that
// clears the screen for a step of the level flow, and the normal fold.
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/LevelHud.h"
#include "match3/runtime/LevelMenu.h"
#include "match3/runtime/ScaleAuStartNoRect.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"

void ControllerM3::Deplier_Menu_Pour_Action_Rapide(int Action_A_Faire, bool HaveButtons, bool Destr) {
    ScaleAuStartNoRect* plateaux = Plateaux.get();
    LevelMenu& menu = LevelMenu::Get();
    platform::ui::Transform* t = plateaux ? plateaux->Echelle() : nullptr;
    if (!t || !menu.Present()) {
        // No menu or board on screen (a headless board): the step must still
        // run, so the board goes at once and the step's effect plays now.
        if (t) t->setLocalScale({0, 0, 1});
        if (Destr) DestructionBonus();
        if (Action_A_Faire != 0) JouerFX(Action_A_Faire);
        return;
    }
    platform::tween::scale(*t, 0, 0.25f).setEase(platform::tween::Ease::InBack);
    menu.UnfoldFast(Action_A_Faire, HaveButtons, Destr);
    LevelHud::Get().HideLevelTextsWithoutMenu();
}

void ControllerM3::Deplier_Menu_Pour_GainCoeur() {
    LevelMenu& menu = LevelMenu::Get();
    if (!menu.Present()) return;
    menu.UnfoldFast(0, false, false);
    LevelHud::Get().HideLevelTextsWithoutMenu();
}

void ControllerM3::Replier_Menu_Normal() {
    LevelMenu& menu = LevelMenu::Get();
    if (!menu.Present()) return;
    LevelHud::Get().ShowLevelTextsWithoutMenu();
    menu.Manage();
}
