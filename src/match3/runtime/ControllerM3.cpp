#include "match3/runtime/ControllerM3.h"

#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/JellyGestion.h"
#include "match3/runtime/Shuffle.h"
#include "match3/view/ScaleAuStartNoRect.h"
#include "platform/SavedPreferences.h"

bool ControllerM3::CanMove() { return !JellyGestion::JellyFull() && ModelPartieMatch3::Move() > 0 && !_isWin; }

bool ControllerM3::Move() {
    if (!CanMove() || InPause) return false;
    ModelPartieMatch3::SetMove(ModelPartieMatch3::Move() - 1);
    UpdateMyView(false);
    InPause = true;
    return true;
}

void ControllerM3::reinitStatic() {
    InPause = false;
    GotoMenuAuthorized = false;
    BeginningOver = true;
    BlockControlsForCagnotteEnCour = false;
    PauseOutOfMove = false;
    DontDoForInit = false;
    PointCombo = 0;
    FinDeSquenceHook = {};
    ReinitVariablesTemporairesTableauxHook = {};
    OutOfMoveHook = {};
    PropositionGestionHook = {};
    GestionSequencageEndRoundHook = {};
    DesactiveButtonsHook = {};
    ActiveButtonsHook = {};
    EffetCombinaisonHook = {};
    EffetMegaboumSoloHook = {};
    // The player's hint switch, as the in-game menu last saved it.
    Shuffle::DesactiveAideContextuelle = platform::savedPreferences().GetInt("DesactiveAide", 0) != 0;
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
