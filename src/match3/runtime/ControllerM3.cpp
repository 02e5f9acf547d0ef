#include "match3/runtime/ControllerM3.h"

#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/JellyGestion.h"
#include "match3/view/ScaleAuStartNoRect.h"

bool ControllerM3::CanMove() { return !JellyGestion::JellyFull() && ModelPartieMatch3::Move() > 0 && !_isWin; }

void ControllerM3::reinitStatic() {
    _isWin = false;
    BloqueSonExplosion = false;
    CantFallAnymore = false;
    FeedCombo7 = FeedCombo8 = FeedCombo9 = false;
    Plateaux = nullptr;
    FondVitreScript = nullptr;
    UpdateMyViewHook = {};
    ApresChampisBoumsHook = {};
    RelanceLeJeuHook = {};
    JaugePartieCompleteHook = {};
    DestructionBonusHook = {};
    ReplierMenuRapideHook = {};
}
