/*
 * Forwards the level controller's menu calls to the current MenuDefilantVertical without keeping a
 * pointer to it, so a change of menu needs no new install.
 */
#include "match3/view/Match3LevelMenu.h"

#include "match3/view/MenuDefilantVertical.h"

bool Match3LevelMenu::Present() { return MenuDefilantVertical::Current() != nullptr; }

void Match3LevelMenu::FoldFast() { MenuDefilantVertical::ReplieRapideCourant(); }

void Match3LevelMenu::UnfoldFast(int action, bool haveButtons, bool destroyBonus) {
    if (auto* m = MenuDefilantVertical::Current()) m->DeplieRapideVertical(action, haveButtons, destroyBonus);
}

void Match3LevelMenu::Manage() {
    if (auto* m = MenuDefilantVertical::Current()) m->GestionMenu();
}

void Match3LevelMenu::DeactivatePanel() {
    if (auto* m = MenuDefilantVertical::Current()) m->DesactiverPanel();
}

void Match3LevelMenu::Install() {
    // Static, so the address handed over stays valid after this returns.
    static Match3LevelMenu menu;
    LevelMenu::Install(&menu);
}
