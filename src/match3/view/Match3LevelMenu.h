#pragma once
#include "match3/runtime/LevelMenu.h"

// The match-3 screen's sliding menu as the level controller drives it: each
// call goes to the menu on screen, when there is one.
class Match3LevelMenu final : public LevelMenu {
public:
    bool Present() override;
    void FoldFast() override;
    void UnfoldFast(int action, bool haveButtons, bool destroyBonus) override;
    void Manage() override;
    void DeactivatePanel() override;

    // Makes the controller's folds reach this screen (the boot and the scene build call it).
    static void Install();
};
