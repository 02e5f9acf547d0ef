// The level controller's side of the sliding menu: the fast unfold that
// clears the screen for a step of the level flow, and the normal fold.
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/ScaleAuStartNoRect.h"
#include "match3/view/Match3ViewElements.h"
#include "match3/view/MenuDefilantVertical.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"

void ControllerM3::Deplier_Menu_Pour_Action_Rapide(int Action_A_Faire, bool HaveButtons, bool Destr) {
    ScaleAuStartNoRect* plateaux = Plateaux.get();
    MenuDefilantVertical* menu = MenuDefilantVertical::Current();
    platform::ui::Transform* t = plateaux ? plateaux->Echelle() : nullptr;
    if (!t || !menu) {
        // No menu or board on screen (a headless board): the step must still
        // run, so the board goes at once and the step's effect plays now.
        if (t) t->setLocalScale({0, 0, 1});
        if (Destr) DestructionBonus();
        if (Action_A_Faire != 0) JouerFX(Action_A_Faire);
        return;
    }
    platform::tween::scale(*t, 0, 0.25f).setEase(platform::tween::Ease::InBack);
    menu->DeplieRapideVertical(Action_A_Faire, HaveButtons, Destr);
    Match3ViewElements::DisableLevelTextsWithoutMenu();
}

void ControllerM3::Deplier_Menu_Pour_GainCoeur() {
    MenuDefilantVertical* menu = MenuDefilantVertical::Current();
    if (!menu) return;
    menu->DeplieRapideVertical(0, false, false);
    Match3ViewElements::DisableLevelTextsWithoutMenu();
}

void ControllerM3::Replier_Menu_Normal() {
    MenuDefilantVertical* menu = MenuDefilantVertical::Current();
    if (!menu) return;
    Match3ViewElements::EnableLevelTextsWithoutMenu();
    menu->GestionMenu();
}
