#pragma once
#include <memory>

#include "platform/Callback.h"
#include "platform/HookState.h"
#include "platform/Ref.h"

class ScaleAuStartNoRect;
class Match3View;
class Match3ViewElements;

// The controller of the level being played: the one home of its flags, read
// and written by the board rules, the board runtime and the effects, and of
// the steps they call back. Process-wide, as the level it serves.
//
// The steps that later parts of the level flow carry out (the HUD refresh, the
// end of round, the win, the restart, the level-won frame, the menu fold) are
// hooks the level controller installs when the level screen starts; an
// uninstalled hook does nothing.
class ControllerM3 {
public:
    // The board is won: destroyed cells never become specials any more, no
    // move is accepted.
    static inline bool _isWin = false;
    // Explosion sounds are muted (the whole-board mushroom detonation, the end of round).
    static inline bool BloqueSonExplosion = false;
    // Gravity and refill stop while set (end of round).
    static inline bool CantFallAnymore = false;
    // Raised by the special combinations, turned into a share at move end.
    static inline bool FeedCombo7 = false;
    static inline bool FeedCombo8 = false;
    static inline bool FeedCombo9 = false;
    // The level to return to once the player accepts a lost level.
    static inline int NouveauNiveau = 0;
    // The lost level is being shown again with the out-of-moves offer.
    static inline bool _mustShowLooseInit = false;
    // Play is paused (a move under way, a pop-up): no tap is taken.
    static inline bool InPause = false;
    // The HUD's menu buttons may follow the board's busy state.
    static inline bool GotoMenuAuthorized = false;
    // The level-start moves effect has filled the glass panel: taps may start.
    static inline bool BeginningOver = true;
    // The piggy-bank payout runs: taps are refused.
    static inline bool BlockControlsForCagnotteEnCour = false;
    // The out-of-moves pop-up is on.
    static inline bool PauseOutOfMove = false;
    // The level is starting: no idle check yet.
    static inline bool DontDoForInit = false;
    // Mushrooms harvested in the current cascade.
    static inline int PointCombo = 0;
    // The level-start effects are running.
    static inline bool AnimLancementEnCours = true;
    // The Play button is accepted (false while a life purchase is in flight).
    static inline bool CanPlayButon = true;
    static inline bool GainVieTODO = false;
    static inline bool HasToCheckRanking = false;
    static inline int ActualBonus = 0;
    // The HUD registry of the running screen (made anew by Init).
    static inline std::shared_ptr<Match3ViewElements> MyElements{};

    // --- entering the screen: _init, Init, then start
    static void _init(Match3View* Instance);
    static void Init();
    static void start();
    static void InstanciationNewLevelFX();
    static void RankingNotInSequence(bool force);
    // The screen is left, loses focus, pauses or quits: the pending save goes now.
    static void OnBeforeUnload();

    // The board canvas and the glass panel, shown and hidden by scaling; found
    // when the level screen starts.
    static inline platform::Ref<ScaleAuStartNoRect> Plateaux{};
    static inline platform::Ref<ScaleAuStartNoRect> FondVitreScript{};

    static inline platform::Delegate<bool> UpdateMyViewHook{};
    static inline platform::Callback ApresChampisBoumsHook{};
    static inline platform::Callback RelanceLeJeuHook{};
    static inline platform::Callback JaugePartieCompleteHook{};
    static inline platform::Callback DestructionBonusHook{};
    static inline platform::Callback ReplierMenuRapideHook{};
    // The steps of the move's end, the idle prompts and the HUD buttons.
    static inline platform::Callback FinDeSquenceHook{};
    static inline platform::Callback ReinitVariablesTemporairesTableauxHook{};
    static inline platform::Callback OutOfMoveHook{};
    static inline platform::Callback PropositionGestionHook{};
    static inline platform::Callback GestionSequencageEndRoundHook{};
    static inline platform::Callback DesactiveButtonsHook{};
    static inline platform::Callback ActiveButtonsHook{};
    // The effects of the special combinations not carried out on the board
    // here: (check number 1..9 of the swap attempt, tapped i, j, partner t2,
    // k2, the midpoint of the two views x, y).
    static inline platform::Delegate<int, int, int, int, int, float, float> EffetCombinaisonHook{};
    // The blast of a lone Mega at [i, j] when it explodes.
    static inline platform::Delegate<int, int> EffetMegaboumSoloHook{};

    static void UpdateMyView(bool ForceUpdate) { UpdateMyViewHook(ForceUpdate); }
    static void ApresChampisBoums() { ApresChampisBoumsHook(); }
    static void _RELANCELEJEU() { RelanceLeJeuHook(); }
    static void JaugePartieComplete() { JaugePartieCompleteHook(); }
    // Removes the level-won frame, its title and its lights.
    static void DestructionBonus() { DestructionBonusHook(); }
    // Folds the sliding menu at once.
    static void Replier_Menu_Pour_Action_Rapide() { ReplierMenuRapideHook(); }
    static platform::HookStates Hooks() {
        return {{"ControllerM3.UpdateMyViewHook", UpdateMyViewHook.isNull()},
                {"ControllerM3.ApresChampisBoumsHook", ApresChampisBoumsHook.isNull()},
                {"ControllerM3.RelanceLeJeuHook", RelanceLeJeuHook.isNull()},
                {"ControllerM3.JaugePartieCompleteHook", JaugePartieCompleteHook.isNull()},
                {"ControllerM3.DestructionBonusHook", DestructionBonusHook.isNull()},
                {"ControllerM3.ReplierMenuRapideHook", ReplierMenuRapideHook.isNull()},
                {"ControllerM3.FinDeSquenceHook", FinDeSquenceHook.isNull()},
                {"ControllerM3.ReinitVariablesTemporairesTableauxHook", ReinitVariablesTemporairesTableauxHook.isNull()},
                {"ControllerM3.OutOfMoveHook", OutOfMoveHook.isNull()},
                {"ControllerM3.PropositionGestionHook", PropositionGestionHook.isNull()},
                {"ControllerM3.GestionSequencageEndRoundHook", GestionSequencageEndRoundHook.isNull()},
                {"ControllerM3.DesactiveButtonsHook", DesactiveButtonsHook.isNull()},
                {"ControllerM3.ActiveButtonsHook", ActiveButtonsHook.isNull()},
                {"ControllerM3.EffetCombinaisonHook", EffetCombinaisonHook.isNull()},
                {"ControllerM3.EffetMegaboumSoloHook", EffetMegaboumSoloHook.isNull()}};
    }
    // Mutes or unmutes the explosion sounds.
    static void SonBloquage(bool bloque) { BloqueSonExplosion = bloque; }
    static void FinDeSquence() { FinDeSquenceHook(); }
    static void ReinitVariablesTemporairesTableaux() { ReinitVariablesTemporairesTableauxHook(); }
    static void OutOfMove() { OutOfMoveHook(); }
    static void GestionSequencageEndRound() { GestionSequencageEndRoundHook(); }
    static void DesactiveButtons() { DesactiveButtonsHook(); }
    static void ActiveButtons() { ActiveButtonsHook(); }
    static void PropositionGestion() { PropositionGestionHook(); }
    static void EffetMegaboumSolo(int i, int j) { EffetMegaboumSoloHook(i, j); }

    // Spends one move of a valid swap: refused (false) while the player may
    // not move or play is paused; otherwise the count drops by one and play
    // pauses for the whole move (the move's end resumes it).
    static bool Move();

    // The player may still move: the jelly goal is not reached, a move is left
    // and the board is not won.
    static bool CanMove();

    // The flags as the level screen starts them, the hooks and screen objects
    // dropped. NouveauNiveau and _mustShowLooseInit belong to the level model's
    // replay of a lost level and are kept.
    static void reinitStatic();
};
