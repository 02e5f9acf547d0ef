/*
 * Clears the flags and replaces each hook with an empty delegate, so the wrappers do nothing until
 * new hooks are installed.
 */
#include "match3/rules/LevelControllerState.h"

void LevelControllerState::Reset() {
    _isWin = false;
    BloqueSonExplosion = false;
    CantFallAnymore = false;
    FeedCombo7 = FeedCombo8 = FeedCombo9 = false;
    UpdateMyViewHook = {};
    ApresChampisBoumsHook = {};
    RelanceLeJeuHook = {};
    JaugePartieCompleteHook = {};
}
