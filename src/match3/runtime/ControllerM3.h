#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/TypeFeed.h"
#include "match3/model/LevelLinks.h"
#include "match3/model/ModelItemM3.h"
#include "platform/Callback.h"
#include "platform/GameObject.h"
#include "platform/HookState.h"
#include "platform/Ref.h"

class ScaleAuStartNoRect;
class Match3View;
class Match3ViewElements;

// The controller of the level being played: the one home of its flags, read
// and written by the board rules, the board runtime and the effects, and of
// the steps they call back. Process-wide, as the level it serves.
//
// The steps that the board runtime and the effects reach through hooks (the
// HUD refresh, the move's end, the HUD buttons, the restart, the menu folds)
// are the controller's own, installed by InstallLevelHooks at start-up and
// again when the level screen starts; an uninstalled hook does nothing.
class ControllerM3 {
public:
    // Values of ModelPrincipal::sub_view that open a flow with the screen.
    static constexpr int SUBVIEW_RANKING = 1;
    static constexpr int SUBVIEW_DEMANDE_VIE = 2;
    // The end-of-level step codes.
    static constexpr int FXCoupe = 1;
    static constexpr int FXCoeur = 2;
    static constexpr int FXCestgg = 3;
    static constexpr int FXBonusRemplissageJauge = 4;
    static constexpr int FXTirelireGg = 5;
    static constexpr int FXBonusComplete = 6;

    // --- the screen's objects, found when the level screen starts
    // The match-3 screen, set as it is created; the HUD port refreshes its texts.
    static inline platform::Ref<Match3View> vue{};
    // The board canvas and the glass panel, shown and hidden by scaling.
    static inline platform::Ref<ScaleAuStartNoRect> Plateaux{};
    static inline platform::Ref<ScaleAuStartNoRect> FondVitreScript{};
    static inline platform::Ref<platform::GameObject> CoupRestantPortrait{};
    // "Canvas": carries the board components.
    static inline platform::Ref<platform::GameObject> AllScripts{};
    // The HUD registry of the running screen, made anew by FindObjects through
    // the screen's HUD port.
    static inline std::shared_ptr<Match3ViewElements> MyElements{};
    // The settled board's records, copied row by row at every move's end.
    static inline std::vector<ItemRef> MyArray{};
    static inline platform::Ref<platform::GameObject> CestGGGo{};
    static inline platform::Ref<platform::GameObject> LoupiteGo{};
    static inline platform::Ref<platform::GameObject> CestGGGoText{};

    // --- flags (the start values are reinitStatic's)
    // The level initialisation has finished.
    static inline bool _isActive = false;
    // The board is won: destroyed cells never become specials any more, no
    // move is accepted.
    static inline bool& _isWin = LevelLinks::EstGagne;
    // Explosion sounds are muted (the whole-board mushroom detonation, the end of round).
    static inline bool& BloqueSonExplosion = LevelLinks::BloqueSonExplosion;
    // Gravity and refill stop while set (end of round).
    static inline bool CantFallAnymore = false;
    // Raised by the special combinations, turned into a share at move end.
    static inline bool& FeedCombo7 = LevelLinks::FeedCombo7;
    static inline bool& FeedCombo8 = LevelLinks::FeedCombo8;
    static inline bool& FeedCombo9 = LevelLinks::FeedCombo9;
    // The share to post at the end of the move or of the win.
    static inline TypeFeed FeedToDo = TypeFeed::AUCUN;
    // The level to return to once the player accepts a lost level.
    static inline int& NouveauNiveau = LevelLinks::NouveauNiveau;
    // The lost level is being shown again with the out-of-moves offer.
    static inline bool& _mustShowLooseInit = LevelLinks::MustShowLooseInit;
    // Play is paused (a move under way, a pop-up): no tap is taken.
    static inline bool InPause = false;
    // The HUD's menu buttons may follow the board's busy state.
    static inline bool GotoMenuAuthorized = false;
    // The glass panel shows the moves count (it has left its idle look): taps
    // may start.
    static bool BeginningOver();
    // The piggy-bank payout runs: taps are refused.
    static inline bool BlockControlsForCagnotteEnCour = false;
    // The out-of-moves flow has started for this board.
    static inline bool PauseOutOfMove = false;
    // A replayed loss is shown: the idle out-of-moves check waits.
    static inline bool DontDoForInit = false;
    // The level-start effects are running.
    static inline bool AnimLancementEnCours = true;
    // The board waits hidden for the moves message.
    static inline bool PlateauDesactived = false;
    // A move purchase is in flight: no autosave meanwhile.
    static inline bool DoingAchat = false;
    // The Play button is accepted (false while a life purchase is in flight).
    static inline bool CanPlayButon = true;
    static inline bool LooseTransition = false;
    // Play the level transition once the new level's image has loaded.
    static inline bool InstanciNewLevelOrNot = false;
    // Between levels: DesactiveButtons does nothing.
    static inline bool DontDisablePlease = false;
    static inline bool HaveToLoadNewLevel = false;
    // Centre messages may be shown.
    static inline bool AuthorisationMessageSurLecran = true;
    static inline bool EnvoiesLaCagnotte = false;
    static inline bool GaintirelireEnCours = false;
    static inline bool CheckAfterGainTirelire = false;
    static inline bool EtatRecolteAvantOut = false;
    static inline bool GainVieTODO = false;
    static inline bool HasToCheckRanking = false;
    static inline bool VieRecuOnce = false;
    static inline bool VieDemandeOnce = false;
    static inline bool NotYet = false;
    static inline bool ReinitPiecesSpeciales = false;
    // Mushrooms harvested in the current move.
    static inline int PointCombo = 0;
    static inline int ActualBonus = 0;
    // The piggy bank and the objective's reward as money, taken at level start.
    static inline std::string ActualCagnotte;
    static inline std::string ActualReward;

    // --- hooks
    static inline platform::Delegate<bool>& UpdateMyViewHook = LevelLinks::UpdateMyView;
    static inline platform::Callback ApresChampisBoumsHook{};
    static inline platform::Callback RelanceLeJeuHook{};
    static inline platform::Callback& JaugePartieCompleteHook = LevelLinks::JaugePartieComplete;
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
    // The board scales away and the menu unfolds fast, then plays the step effect.
    static void Deplier_Menu_Pour_Action_Rapide(int Action_A_Faire, bool HaveButtons, bool Destr);
    // The menu unfolds fast with no step effect, the board left as it is (a life gained).
    static void Deplier_Menu_Pour_GainCoeur();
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
    // Entry points for a debugging tool; the game itself never calls them:
    // the end-of-round explosions of the special pieces, a HUD refresh, the
    // next level at once, the go-back-to banner for NouveauNiveau.
    static void DestructionChaineMega();
    static void RetourSave() { UpdateMyView(false); }
    static void TricheNewLevel();
    static void DebugShowGo();
    static void FinDeSquence() { FinDeSquenceHook(); }
    static void ReinitVariablesTemporairesTableaux() { ReinitVariablesTemporairesTableauxHook(); }
    static void OutOfMove() { OutOfMoveHook(); }
    static void GestionSequencageEndRound() { GestionSequencageEndRoundHook(); }
    static void DesactiveButtons() { DesactiveButtonsHook(); }
    static void ActiveButtons() { ActiveButtonsHook(); }
    static void PropositionGestion() { PropositionGestionHook(); }
    static void EffetMegaboumSolo(int i, int j) { EffetMegaboumSoloHook(i, j); }

    // The controller's own steps into the hooks above, and its shell entries
    // (Play, SaveNow); at start-up and again when the level screen starts.
    static void InstallLevelHooks();

    // --- entering the screen: Init, then start
    // When the screen's scene starts: the objects found, the level hooks installed.
    static void Init();
    static void FindObjects();
    // Starts the level: the flags' start values, the money texts, the initialisation.
    static void start();
    // The flag table's start values, the hint switch as last saved, the hint button.
    static void reinitStatic();
    // reinitStatic, and the hooks and screen objects dropped (a new screen, a reset).
    static void ResetAtScreenStart();
    // Lives pop-ups, sub-screen, then the replay of a loss, the game in
    // progress, or the level texts with the Play button.
    static void InitializeControllerM3();
    // The Play button: asks the server for a board, then starts play.
    static void Play();
    static void _doPlay(bool autostart);
    // The new board's continuation.
    static void _doPlay();
    static void InitializePlateau();
    static void InstanciePopUpAide(int QuelleAide);
    static void InstanciePopUpAideTimer();
    static void AffichePopUpAide1(const std::string& titre, const std::string& texte);
    static void AffichePopUpAide2(const std::string& titre, const std::string& texte);
    static void AfficherPlateauEtNbCoupsFX();
    static void CreeFxNbCoups(bool Rachat);
    static void CreeFxNbCoupsTimer() { CreeFxNbCoups(false); }
    static void FXNbCoupsLancementLevel();
    // The end of the level-start moves message: play may start.
    static void FinFXNbCoups();
    // The new level's image has loaded: the transition after a change of level.
    static void InstanciationNewLevelFX();
    static void LancerMusicDuNiveau();
    static void _Pause();
    static void StopPause();
    static void _DesactiveButtons();
    static void _ActiveButtons();
    static void _UpdateMyView(bool ForceUpdate);

    // --- moves
    // Spends one move of a valid swap: refused (false) while the player may
    // not move or play is paused; otherwise the count drops by one and play
    // pauses for the whole move (the move's end resumes it).
    static bool Move();
    // The player may still move: the jelly goal is not reached, a move is left
    // and the board is not won.
    static bool CanMove();
    // The level may be saved now: a plan to save, not won, in progress, jelly
    // not complete, no move purchase in flight, a move left.
    static bool CanSave();
    // The move's end: snapshot, validation and grouped autosave, piggy-bank
    // gain, share, out-of-moves check, then the rest of the sequence.
    static void _FinDeSquence();
    static void _ReinitVariablesTemporairesTableaux();
    static void FeedFinDeSequence(platform::Callback after);
    static void SuiteFeedFinDeSequence();
    static void RankingNotInSequence(bool force);
    static void CheckAfterRanking();
    static void PopMessageCompliment();
    static void GestionGainTirelire();
    static void AddScore(bool UpdateLater);
    // The harvest objective's rule: reached past its count, or at its count
    // while the mushrooms have more than 20 s to live, it marks the piggy bank
    // to be paid (EnvoiesLaCagnotte) and holds the pieces meanwhile. With or
    // without a HUD showing the gauge.
    static void VerifieObjectifChampis();
    static void RecuperationPlanActuel();
    static void SaveCoupsAchats();
    static void IncrementeCoupes();
    static void IncrementeTirelire();
    static void IncrementeVie();
    // The screen is left, loses focus, pauses or quits: the pending save goes now.
    static void OnBeforeUnload();

    // The compliment for c mushrooms with the thresholds p: 0 for none, else
    // 1..3. Missing thresholds mean no compliment.
    static int ComplimentPour(int c, const std::vector<int>& p);
    // Shown by the centre messages; the centre-message component installs it.
    static inline platform::Delegate<int> LanceComplimentHook{};

    // --- the win (ControllerM3Victoire.cpp): from a board all pink to the
    // next round or level, one numbered step after the other.
    static void _JaugePartieComplete();
    static void ValideJaugeFinie();
    static void _GestionSequencageEndRound();
    static void _ApresChampisBoums();
    static void Fais_Moi_Une_Action(int tuveuxlaquelle);
    // Creates the end-of-level effect of a step code (1 cups, 2 hearts, 5
    // piggy bank, 6 bonus complete); without its template the effect's own
    // end runs on the next frame, so the win never waits for nothing.
    static void JouerFX(int Action_Todo);
    // What the piggy-bank-won pop-up's close carries on with, when that
    // pop-up cannot open: the next win step, or the out-of-moves path, the
    // board and the share.
    static void SuiteGainTirelireSansPopUp();
    static void PopCestgg();
    static void PopBonusRemplissage(int newlevel, int feed);
    static void GestionBonusRemplissage();
    static void ApresBonusRemplissage();
    static void BonusComplete_Completed();
    static void Win();
    static void ValideWin();
    static void ValideWinApresFeed();
    static void ReinitElementsBetweenLevels();
    static void _doShowNextRound();
    static void LaunchNewScene(int NewLevel);
    static void _doShowNextLevel();
    static void _DestructionBonus();
    // --- the loss (ControllerM3Perdu.cpp)
    static void _OutOfMove();
    static void AffichagePopUpPerdu(int newlevel);
    static void CreerPopUpCoupsEpuises();
    static void AchatCoupsSupplementaire();
    // Play on a game in progress: the level texts come back and the menu folds or unfolds.
    static void Replier_Menu_Normal();
    static void ReactualiseMaPartieApresAchatCoups(bool AchatOk);
    static void PasAssezDeGems(platform::Callback after);
    static void AppelPopUpCollecteInactive();
    static void Onaperdu();
    static void InstancierPerteVie();
    static void ValidePerdu();
    // --- lives and the harvest in a level (ControllerM3Vies.cpp): the
    // buy-a-life prompt with its three answers, the harvest questions.
    static void _ShowNoMoreLife(bool frombutton);
    static void PopUpAchatVie(const std::string& titre, const std::string& texte, const std::string& free, int PrixGem,
                              const std::string& TimeBeforeVie, platform::Callback FreeAction,
                              platform::Callback PayByGem, platform::Callback Wait, bool frombutton);
    static void GratuitFB();
    static void AchatdeVie();
    static void WaitForLife() {}
    static void AchatCompleted(bool AchatOk);
    static void DoPlayForAchatVie();
    // Up to three hearts fly in (the life-gained effect); nothing without its template.
    static void InstanciationPlusXCoeurs(int Quantite);
    static void DeplierMenuAchatVieNonConcluant();
    static void AffichePopUpCollecteInactive(const std::string& titre, const std::string& texte,
                                             const std::string& texte2, const std::string& txtno,
                                             const std::string& txtoui, platform::Callback oui, platform::Callback Non);
    static void AppelPopUpReactiveCollecte();
    static void AffichePopUpReactiveRecolte(const std::string& titre, const std::string& texte,
                                            const std::string& texte2, const std::string& txtno,
                                            const std::string& txtoui, platform::Callback oui, platform::Callback Non);
    static void ReactiverObjectif() { ReactivationObjectifRequete(); }
    static void ReactivationObjectifRequete();
    static void ReactivationComplete(bool Done);
    static void CallBackReactiver();
    static void reouvrirPopUpPerdu() { AffichagePopUpPerdu(NouveauNiveau); }
    static void showNoMoreLifeDepuisBouton() { _ShowNoMoreLife(true); }
    static void showNoMoreLifeApres() { _ShowNoMoreLife(false); }
    // The effect created last by JouerFX and the level-won frame's effects (tests).
    static inline platform::Ref<platform::GameObject> DernierFX{};
    // A centre message is playing: the won board's jelly gauge waits for it.
    static inline bool MessageCentreEnCours = false;

    // Every field back to its set-up value, every hook dropped (tests).
    static void ResetForTesting();

private:
    // A board that cannot be shuffled into a playable one: the game starts
    // again as after a lost connection.
    static void _RelanceLeJeu();
    static void feedTermine(bool ok);
    static void majTextesChampis();
    static void majCoupes();
    static void outOfMoveApresAide();
    static void activerTextesNiveau();
    static void valideJaugeFinieTimer();
    static void finNotYet();
    static void cacherPlateaux();
    static void debutDestroyChampis();
    static void finDestroyChampis();
    static void chargerImagesNiveau();
    static void finFXSansModele();
    static inline int fxSansModele_ = 0;
    static inline int niveauGagne_ = 0;
    static void creeFxRachat();
    static void launchApresPerte();
    static inline bool perteEnCours_ = false;
    // The board has ended (won or lost) and the next one is not in play yet:
    // its spent moves must not start the out-of-moves flow.
    static inline bool entreDeuxPlateaux_ = false;
public:
    static bool EntreDeuxPlateaux() { return entreDeuxPlateaux_; }
private:
    static inline platform::Callback apresFeed_{};
};
