/*
 * Carries a match-3 level from the start of its screen to the end of each move, by changing shared
 * static flags and calling the HUD, the pop-ups, the server actions and timers. Init finds the
 * scene objects and installs the hooks; start then resets the flags, and InitializeControllerM3
 * chooses between a replayed loss, a game in progress and the Play button. _doPlay builds the
 * board and hands over to a timed chain that ends in FinFXNbCoups, where play opens. A swap goes
 * through Move, which pauses play; _FinDeSquence later snapshots, validates and saves the board,
 * and SuiteFeedFinDeSequence resumes play unless a piggy-bank payout is due.
 */
#include "match3/runtime/ControllerM3.h"

#include "app/DataPopUp_Aide1.h"
#include "app/DataPopUp_Aide2.h"
#include "app/GameController.h"
#include "app/MusicManager.h"
#include "app/PopUpsManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellServices.h"
#include "app/ViewManager.h"
#include "foundation/Logger.h"
#include "foundation/SetTimeout.h"
#include "match3/model/LevelLinks.h"
#include "match3/model/ModelChampisM3.h"
#include "match3/model/ModelObjectifM3.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/BoardGrid.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/rules/JellyGestion.h"
#include "match3/rules/SonsMatch3.h"
#include "match3/runtime/ActionsServeurM3.h"
#include "match3/runtime/CasesRestantes.h"
#include "match3/runtime/CreationTableau.h"
#include "match3/runtime/FXNbCoups.h"
#include "match3/runtime/LevelHud.h"
#include "match3/runtime/LevelMenu.h"
#include "match3/runtime/LevelScreenState.h"
#include "match3/runtime/LevelSocial.h"
#include "match3/runtime/ScaleAuStartNoRect.h"
#include "match3/runtime/Shuffle.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "platform/Engine.h"
#include "platform/SavedPreferences.h"

using platform::Callback;

namespace {

// The hooks bind plain functions, so these small adapters fetch the HUD or the menu at each call
// instead of holding on to an instance from the moment the hook was installed.
void complimentDuHud(int n) { LevelHud::Get().ShowCompliment(n); }

void replierMenu() { LevelMenu::Get().FoldFast(); }

void objectifGagne(bool ok) { LevelHud::Get().ObjectiveGained(ok); }

// Does nothing for a null object or one without a transform. Depth stays at 1, so a scale of 0
// flattens the object in x and y alone.
void echelle(ScaleAuStartNoRect* s, float v) {
    if (!s) return;
    if (auto* t = s->Echelle()) t->setLocalScale({v, v, 1});
}
}  // namespace

// --- hooks and entering the screen

void ControllerM3::InstallLevelHooks() {
    // Each line overwrites its slot, so installing twice leaves one handler per hook. Several of
    // these names are references to slots in LevelLinks, which lets the board rules call them
    // without knowing this class.
    UpdateMyViewHook = platform::Delegate<bool>::bindStatic<&ControllerM3::_UpdateMyView>();
    FinDeSquenceHook = Callback::bindStatic<&ControllerM3::_FinDeSquence>();
    ReinitVariablesTemporairesTableauxHook = Callback::bindStatic<&ControllerM3::_ReinitVariablesTemporairesTableaux>();
    DesactiveButtonsHook = Callback::bindStatic<&ControllerM3::_DesactiveButtons>();
    ActiveButtonsHook = Callback::bindStatic<&ControllerM3::_ActiveButtons>();
    ReplierMenuRapideHook = Callback::bindStatic<&replierMenu>();
    JaugePartieCompleteHook = Callback::bindStatic<&ControllerM3::_JaugePartieComplete>();
    GestionSequencageEndRoundHook = Callback::bindStatic<&ControllerM3::_GestionSequencageEndRound>();
    ApresChampisBoumsHook = Callback::bindStatic<&ControllerM3::_ApresChampisBoums>();
    DestructionBonusHook = Callback::bindStatic<&ControllerM3::_DestructionBonus>();
    OutOfMoveHook = Callback::bindStatic<&ControllerM3::_OutOfMove>();
    LanceComplimentHook = platform::Delegate<int>::bindStatic<&complimentDuHud>();
    RelanceLeJeuHook = Callback::bindStatic<&ControllerM3::_RelanceLeJeu>();
    ShellServices::Get().Play = [] { Play(); };
    // The Play button's gate, shut while a life is being bought.
    ShellServices::Get().CanPlayButon = [] { return CanPlayButon; };
    ShellServices::Get().Replier_Menu_Normal = [] { Replier_Menu_Normal(); };
    ShellServices::Get().AchatCoupsSupplementaire = [] { AchatCoupsSupplementaire(); };
    ShellServices::Get().SaveNow = [] { ActionsServeurM3::SaveNow(); };
    ShellServices::Get().ShowNoMoreLife = [](bool frombutton) { _ShowNoMoreLife(frombutton); };
    ShellServices::Get().ReactiverObjectif = [] { ReactiverObjectif(); };
}

void ControllerM3::_RelanceLeJeu() { GameController::ResetGameFromError(RetourServeur::DECO); }

void ControllerM3::Init() {
    // The objects come first because the later steps of the level start work through these
    // references; _doPlay gives up when the board canvas or the glass panel is missing.
    FindObjects();
    // The screen-start reset dropped the controller's steps.
    InstallLevelHooks();
    LevelSocial::StartFlows();
}

void ControllerM3::FindObjects() {
    platform::Engine* e = platform::Engine::currentOrNull();
    // Without a running engine each lookup gives null and the references end up empty, while the
    // HUD registry is still made. A missing object is treated the same way as a missing engine.
    auto trouve = [e](const char* path) { return e ? e->find(path) : nullptr; };
    platform::GameObject* x2 = trouve("Canvas x2");
    Plateaux = x2 ? x2->getComponent<ScaleAuStartNoRect>() : nullptr;
    platform::GameObject* vitre = trouve("Canvas/Match3_portrait/Always Show/Fond Mauve");
    FondVitreScript = vitre ? vitre->getComponent<ScaleAuStartNoRect>() : nullptr;
    CoupRestantPortrait = trouve("Canvas/Match3_portrait/Always Show/Fond Mauve/Icon");
    AllScripts = trouve("Canvas");
    MyElements = LevelHud::Get().MakeElements();
}

void ControllerM3::start() {
    // The flags must be reset before the initialisation, which sets some of them itself (the
    // once-per-screen life offers, _isActive) and may go straight into a board.
    reinitStatic();
    ActualCagnotte = ModelPrincipal::FormatCurrency(ModelJoueur::Tirelire, true);
    ActualReward = ModelPrincipal::FormatCurrency(ModelObjectifM3::reward, true);
    InitializeControllerM3();
    GotoMenuAuthorized = false;
    LevelHud::Get().HideFoldButton();
    PauseOutOfMove = false;
}

// Leaves some flags alone: EnvoiesLaCagnotte, GainVieTODO, HasToCheckRanking, PlateauDesactived,
// _mustShowLooseInit and a few more keep their value through a level start. A new flag that must
// start fresh with each screen has to be added here; one added to ResetForTesting alone would
// carry over.
void ControllerM3::reinitStatic() {
    _isActive = false;
    _isWin = false;
    InPause = false;
    PauseOutOfMove = false;
    perteEnCours_ = false;
    entreDeuxPlateaux_ = false;
    AnimLancementEnCours = true;
    DoingAchat = false;
    CanPlayButon = true;
    LooseTransition = false;
    InstanciNewLevelOrNot = false;
    GotoMenuAuthorized = false;
    DontDisablePlease = false;
    AuthorisationMessageSurLecran = true;
    BloqueSonExplosion = false;
    GaintirelireEnCours = false;
    CheckAfterGainTirelire = false;
    EtatRecolteAvantOut = false;
    FeedCombo7 = FeedCombo8 = FeedCombo9 = false;
    FeedToDo = TypeFeed::AUCUN;
    PointCombo = 0;
    NouveauNiveau = 0;
    ActualBonus = 0;
    VieRecuOnce = false;
    VieDemandeOnce = false;
    // The player's hint switch, as the in-game menu last saved it.
    Shuffle::DesactiveAideContextuelle = platform::savedPreferences().GetInt("DesactiveAide", 0) != 0;
    LevelHud::Get().SetHelpButton(false);
}

void ControllerM3::ResetAtScreenStart() {
    const int niveau = NouveauNiveau;
    reinitStatic();
    // The level model's replay of a lost level outlives the screen.
    NouveauNiveau = niveau;
    BlockControlsForCagnotteEnCour = false;
    DontDoForInit = false;
    CantFallAnymore = false;
    // Where a hook is a reference, this empties the shared LevelLinks slot too. Init puts most of
    // them back, but InstallLevelHooks does not cover PropositionGestionHook, EffetCombinaisonHook
    // or EffetMegaboumSoloHook: whoever provides those must install them after this reset.
    FinDeSquenceHook = {};
    ReinitVariablesTemporairesTableauxHook = {};
    OutOfMoveHook = {};
    PropositionGestionHook = {};
    GestionSequencageEndRoundHook = {};
    DesactiveButtonsHook = {};
    ActiveButtonsHook = {};
    EffetCombinaisonHook = {};
    EffetMegaboumSoloHook = {};
    UpdateMyViewHook = {};
    ApresChampisBoumsHook = {};
    RelanceLeJeuHook = {};
    JaugePartieCompleteHook = {};
    DestructionBonusHook = {};
    ReplierMenuRapideHook = {};
    LanceComplimentHook = {};
    Plateaux = nullptr;
    FondVitreScript = nullptr;
    CoupRestantPortrait = nullptr;
    AllScripts = nullptr;
    MyElements.reset();
    MyArray.clear();
}

void ControllerM3::ResetForTesting() {
    ResetAtScreenStart();
    LevelSocial::ResetFlows();
    LevelHud::Get().ResetPanels();
    vue = nullptr;
    _mustShowLooseInit = false;
    PlateauDesactived = false;
    HaveToLoadNewLevel = false;
    EnvoiesLaCagnotte = false;
    GainVieTODO = false;
    HasToCheckRanking = false;
    NotYet = false;
    ReinitPiecesSpeciales = false;
    NouveauNiveau = 0;
    apresFeed_ = {};
    // Timers are found by their callback, so a pending one would otherwise fire into the freshly
    // reset state. A new timer on a controller step needs its own removal in this list.
    SetTimeout::Remove(Callback::bindStatic<&ControllerM3::CreeFxNbCoupsTimer>());
    SetTimeout::Remove(Callback::bindStatic<&ControllerM3::InstanciePopUpAideTimer>());
    SetTimeout::Remove(Callback::bindStatic<&ControllerM3::outOfMoveApresAide>());
    SetTimeout::Remove(Callback::bindStatic<&ControllerM3::majTextesChampis>());
    SetTimeout::Remove(Callback::bindStatic<&ControllerM3::majCoupes>());
    SetTimeout::Remove(Callback::bindStatic<&ControllerM3::activerTextesNiveau>());
    for (Callback c : {Callback::bindStatic<&ControllerM3::valideJaugeFinieTimer>(),
                       Callback::bindStatic<&ControllerM3::finNotYet>(),
                       Callback::bindStatic<&ControllerM3::cacherPlateaux>(),
                       Callback::bindStatic<&ControllerM3::debutDestroyChampis>(),
                       Callback::bindStatic<&ControllerM3::finDestroyChampis>(),
                       Callback::bindStatic<&ControllerM3::chargerImagesNiveau>(),
                       Callback::bindStatic<&ControllerM3::finFXSansModele>(),
                       Callback::bindStatic<&ControllerM3::creeFxRachat>(),
                       Callback::bindStatic<&ControllerM3::InstancierPerteVie>(),
                       Callback::bindStatic<&ControllerM3::ValidePerdu>(),
                       Callback::bindStatic<&ControllerM3::launchApresPerte>(),
                       Callback::bindStatic<&ControllerM3::AppelPopUpCollecteInactive>()})
        SetTimeout::Remove(c);
    fxSansModele_ = 0;
    MessageCentreEnCours = false;
    DernierFX = nullptr;
}

// --- the level start

void ControllerM3::InitializeControllerM3() {
    CantFallAnymore = false;
    BlockControlsForCagnotteEnCour = false;
    LevelHud::Get().DisableButtons();
    // The lives from friends and the friends' requests are offered once per
    // screen start, each flow starting the level again when it ends.
    const Callback reprise = Callback::bindStatic<&ControllerM3::InitializeControllerM3>();
    // The flag goes up before the flow starts, because the flow's end calls this method again from
    // the top; with the flag still down the same offer would open in a loop. With both kinds
    // pending the method runs three times: received lives, then requests, then the level itself.
    if (ModelPartieMatch3::viesRecues > 0 && !VieRecuOnce) {
        VieRecuOnce = true;
        LevelSocial::ViesRecues(reprise);
        return;
    }
    if (!VieDemandeOnce && !ModelPartieMatch3::viesDemande.empty()) {
        VieDemandeOnce = true;
        LevelSocial::ViesDemande(reprise);
        return;
    }
    if (ModelPrincipal::sub_view != -1) {
        if (ModelPrincipal::sub_view == SUBVIEW_RANKING) ViewManager::AfficherRanking();
        if (ModelPrincipal::sub_view == SUBVIEW_DEMANDE_VIE && ViewManager::IsFacebookDisponible())
            LevelSocial::DemanderDesVies();
        // Consumed once: a later pass through this method, or the next level start, must not open
        // the same sub-screen again.
        ModelPrincipal::sub_view = -1;
    }
    _mustShowLooseInit = false;
    // Apply_infos_old is called only when no move is left, and its success selects the replay.
    // _mustShowLooseInit must be set before _doPlay, which reads it to choose the out-of-moves
    // road. The buttons are grayed last, after _doPlay has finished with the HUD.
    if (ModelPartieMatch3::Move() < 1 && ModelPartieMatch3::Apply_infos_old()) {
        _mustShowLooseInit = true;
        _doPlay(true);
        LevelHud::Get().GrayButtons();
    } else if (ModelPartieMatch3::partie_dispo) {
        _doPlay(true);
    } else if (MyElements) {
        LevelHud::Get().EnableButtons();
        LevelHud::Get().ActivateLevelTexts();
    }
    _isActive = true;
}

void ControllerM3::Play() {
    if (!MyElements) return;
    LevelHud::Get().DeactivateLevelTexts();
    // A board is already available, so no new one is requested from the server; the level texts
    // have been hidden all the same.
    if (ModelPartieMatch3::partie_dispo) return;
    // The cast picks the overload without arguments. It stands for a start by the player, so the
    // menu panel is put away, unlike the automatic start.
    ActionsServeurM3::CreerM3(Callback::bindStatic<static_cast<void (*)()>(&ControllerM3::_doPlay)>());
}

void ControllerM3::_doPlay() { _doPlay(false); }

namespace {
// Play pressed on the menu's level panel: the panel goes as the level starts.
void desactiverPanneauMenu() {
    LevelMenu::Get().DeactivatePanel();
}
}  // namespace

void ControllerM3::_doPlay(bool autostart) {
    // Remembered before the flags are cleared, because the branch without the right to play must
    // put this one back.
    const bool dejaHorsCoups = PauseOutOfMove;
    PauseOutOfMove = false;
    perteEnCours_ = false;
    entreDeuxPlateaux_ = false;
    _isWin = false;
    DontDisablePlease = false;
    ScaleAuStartNoRect* plateaux = Plateaux.get();
    ScaleAuStartNoRect* vitre = FondVitreScript.get();
    if (!plateaux || !vitre) return;
    bool aide = false;
    if (!ModelPartieMatch3::autorise) {
        // Without the right to play, both roads offer a life. No board is
        // built, so the lost one still on hand stays over: its idle step must
        // not open the out-of-moves path (and a second loss save) again.
        PauseOutOfMove = dejaHorsCoups;
        _Pause();
        ShellServices::Get().ShowNoMoreLife(false);
    } else {
        // The board must exist before the steps below, which test its moves, may start the
        // out-of-moves flow and fill the HUD from it.
        InitializePlateau();
        // The glass panel stays idle, its moves hidden, until the moves message reaches it.
        LevelScreenState::DontShowTexte = true;
        LevelLinks::HideMsg = true;
        // BeginningOver is the negation of this flag, so raising it holds taps back until the
        // moves message has reached the glass panel. A replayed loss plays no such message here,
        // so the flag is left as it is.
        if (!(autostart && _mustShowLooseInit)) LevelScreenState::NoLevels = true;
        int tuto = ModelPartieMatch3::tuto;
        if (tuto < 0 || tuto > 3) {
            Logger::LogError("[ControllerM3] unknown tuto " + std::to_string(tuto) + ", played as none");
            tuto = 0;
        }
        // Values 1 and 2 have a help pop-up; 0 and 3 start like a plain level. A value such as 7
        // has been logged and turned into 0 above, so it cannot hold the level back waiting for a
        // pop-up that does not exist.
        aide = (tuto == 1 || tuto == 2) && !_mustShowLooseInit;
        if (autostart && _mustShowLooseInit) {
            // Raised before OutOfMove so that the idle check already finds it set and does not
            // start the same flow a second time.
            DontDoForInit = true;
            OutOfMove();
            echelle(plateaux, 0);
            plateaux->_Show(0);
            vitre->_Show(0);
        } else if (aide) {
            echelle(plateaux, 0);
            echelle(vitre, 0);
            if (!autostart) desactiverPanneauMenu();
            // The moves message is not scheduled on this road: the pop-up opens after 0.35 s, and
            // its close runs AfficherPlateauEtNbCoupsFX, which schedules it. Scheduling it here as
            // well would play it behind the pop-up.
            SetTimeout::Add(Callback::bindStatic<&ControllerM3::InstanciePopUpAideTimer>(), 0.35f);
        } else {
            // The board is scaled to zero and marked as waiting, while the glass panel is shown at
            // once; 0.95 s later the moves message starts.
            SetTimeout::Add(Callback::bindStatic<&ControllerM3::CreeFxNbCoupsTimer>(), 0.95f);
            echelle(plateaux, 0);
            PlateauDesactived = true;
            if (!autostart) desactiverPanneauMenu();
            vitre->_Show(0);
        }
        if (MyElements) {
            LevelHud::Get().UpdateElements();
            LevelHud::Get().InitJellyGauge();
        }
        LevelScreenState::SetJaugeNull = true;
        LevelScreenState::HasToReinit = true;
        ActualBonus = ModelPartieMatch3::bonus_multiplicateur;
        LevelHud::Get().ShowLevelTextsWithoutMenu();
        // The harvest question is kept off a board that opens with a help pop-up, and off a
        // replayed loss, whose count of 0 moves fails the last test.
        if (!aide && !ModelChampisM3::actif && ModelPartieMatch3::Move() > 0) AppelPopUpReactiveCollecte();
    }
    // Called on the HUD directly, because _UpdateMyView would skip the refresh when the branch
    // without the right to play has just paused the game.
    LevelHud::Get().UpdateView();
}

void ControllerM3::InitializePlateau() {
    platform::GameObject* all = AllScripts.get();
    // The builder is taken from the canvas when that object is known, otherwise from the shared
    // instance. If neither is there, no board is built and the HUD is still refreshed.
    if (auto* t = all ? all->getComponent<CreationTableau>() : CreationTableau::Instance()) t->InitializeM3();
    LevelHud::Get().UpdateElements();
}

void ControllerM3::InstanciePopUpAideTimer() { InstanciePopUpAide(ModelPartieMatch3::tuto); }

void ControllerM3::InstanciePopUpAide(int QuelleAide) {
    // A text missing from the table becomes an empty string, so the pop-up still opens and its
    // close still lets the level go on.
    auto texte = [](int id) { return ModelTexte::GetTexte(id).value_or(""); };
    if (QuelleAide == 1)
        AffichePopUpAide1(texte(1949), texte(1950));
    else if (QuelleAide == 2)
        AffichePopUpAide2(texte(1951), texte(1952));
}

void ControllerM3::AffichePopUpAide1(const std::string& titre, const std::string& texte) {
    auto d = std::make_shared<DataPopUp_Aide1>();
    d->titre = titre;
    d->texte = texte;
    d->onClose = Callback::bindStatic<&ControllerM3::AfficherPlateauEtNbCoupsFX>();
    PopUpsManager::InstancierPopUp(d);
}

void ControllerM3::AffichePopUpAide2(const std::string& titre, const std::string& texte) {
    auto d = std::make_shared<DataPopUp_Aide2>();
    d->titre = titre;
    d->texte = texte;
    d->onClose = Callback::bindStatic<&ControllerM3::AfficherPlateauEtNbCoupsFX>();
    PopUpsManager::InstancierPopUp(d);
}

// Where both help pop-ups rejoin the normal start. With 0 moves left, the moves message starts at
// 0.75 s and the out-of-moves flow at 0.85 s; the second delay must stay the longer one to keep
// that order.
void ControllerM3::AfficherPlateauEtNbCoupsFX() {
    SetTimeout::Add(Callback::bindStatic<&ControllerM3::CreeFxNbCoupsTimer>(), 0.75f);
    DontDoForInit = false;
    PlateauDesactived = true;
    if (auto* v = FondVitreScript.get()) v->_Show(0);
    if (ModelPartieMatch3::Move() == 0)
        SetTimeout::Add(Callback::bindStatic<&ControllerM3::outOfMoveApresAide>(), 0.85f);
}

void ControllerM3::outOfMoveApresAide() { OutOfMove(); }

void ControllerM3::CreeFxNbCoups(bool Rachat) {
    // Stays true until FinFXNbCoups, so each effect chosen below has to end there. At a level
    // start, level 4 takes the remaining-cells effect and level 5 the moves message.
    AnimLancementEnCours = true;
    if (Rachat) {
        FXNbCoups::Creer("+ 5 ", true);
    } else if (ModelPartieMatch3::niveau < 5) {
        CasesRestantes::Creer();
    } else {
        FXNbCoupsLancementLevel();
    }
}

void ControllerM3::FXNbCoupsLancementLevel() { FXNbCoups::Creer("", false); }

void ControllerM3::FinFXNbCoups() {
    // Reopens play: the pause goes first, then the start animation flag, and the view is refreshed
    // last so that it shows the final state.
    StopPause();
    AnimLancementEnCours = false;
    LevelHud::Get().EnableButtons();
    LevelHud::Get().UpdateView();
}

void ControllerM3::InstanciationNewLevelFX() {
    // One transition per change of level: the flag is lowered at the end, so another image that
    // finishes loading later does not play the sound and the effect again.
    if (!InstanciNewLevelOrNot) return;
    SetTimeout::Add(Callback::bindStatic<&ControllerM3::activerTextesNiveau>(), 0.4f);
    LevelLinks::JoueSon(SonsMatch3::TransitionMonde);
    LancerMusicDuNiveau();
    LevelHud::Get().ShowLevelTransition();
    InstanciNewLevelOrNot = false;
}

void ControllerM3::activerTextesNiveau() {
    LevelHud::Get().ActivateLevelTexts();
}

void ControllerM3::LancerMusicDuNiveau() {
    // The level number is the server's: a level past the table plays no track.
    const int n = ModelPartieMatch3::niveau;
    // With ten tracks, levels 0 to 9 pass. The negative test must come before the conversion to an
    // unsigned index, where -1 would turn into a huge number.
    if (n < 0 || n >= static_cast<int>(MusicManager::MUSICS_LEVELS.size())) {
        Logger::LogWarning("[ControllerM3] no music for level", n);
        return;
    }
    MusicManager::PlayMusic(MusicManager::MUSICS_LEVELS[static_cast<std::size_t>(n)]);
}

void ControllerM3::_Pause() {
    LevelHud::Get().DisableButtons();
    // A plain flag, not a counter: two pauses are ended by a single StopPause.
    InPause = true;
}

void ControllerM3::StopPause() {
    // A won board ends its pause too, but its buttons stay as they are, because the win sequence
    // is still running.
    if (!_isWin) LevelHud::Get().EnableButtons();
    InPause = false;
}

void ControllerM3::_DesactiveButtons() {
    if (DontDisablePlease) return;
    LevelHud::Get().DisableButtons();
    GotoMenuAuthorized = false;
}

void ControllerM3::_ActiveButtons() {
    if (_isWin) return;
    LevelHud::Get().EnableButtons();
    GotoMenuAuthorized = false;
}

void ControllerM3::_UpdateMyView(bool ForceUpdate) {
    if (InPause && !ForceUpdate) return;
    LevelHud::Get().UpdateView();
}

// --- moves

bool ControllerM3::BeginningOver() { return !LevelScreenState::NoLevels; }

bool ControllerM3::CanMove() { return !JellyGestion::JellyFull() && ModelPartieMatch3::Move() > 0 && !_isWin; }

bool ControllerM3::Move() {
    // Tells a refusal by rule from one by pause: when the player may still move, the HUD is
    // refreshed even if the pause then refuses the swap. The count is untouched in both cases.
    if (!CanMove()) return false;
    LevelHud::Get().UpdateView();
    if (InPause) return false;
    ModelPartieMatch3::SetMove(ModelPartieMatch3::Move() - 1);
    LevelHud::Get().UpdateElements();
    // Must come before _Pause: this refresh is not forced, so _UpdateMyView would drop it once
    // InPause is set and the HUD would keep the old count.
    UpdateMyView(false);
    _Pause();
    return true;
}

bool ControllerM3::CanSave() {
    // With the last move spent this is false, so a board at 0 moves does not count as savable
    // until moves are added.
    return ModelPartieMatch3::PlanServeur().has_value() && !_isWin && ModelPartieMatch3::partie_etat == "en_cours" &&
           !JellyGestion::JellyFull() && !DoingAchat && ModelPartieMatch3::Move() > 0;
}

void ControllerM3::RecuperationPlanActuel() {
    MyArray.clear();
    BoardGrid* b = BoardState::Cases();
    if (!b) return;
    // The snapshot goes row by row: with 9 columns, the cell at row 2, column 3 lands at index 2 *
    // 9 + 3 = 21.
    MyArray.reserve(static_cast<std::size_t>(b->lignes() * b->colonnes()));
    for (int i = 0; i < b->lignes(); ++i)
        for (int j = 0; j < b->colonnes(); ++j) {
            const CaseMatch3& c = b->at(i, j);
            // Cells without an item still add a null entry; skipping them would shift the position
            // of everything after. Items are cloned so that the snapshot stays apart from the live
            // board. Without a board the array is left empty.
            MyArray.push_back(c.item ? c.item->Clone() : nullptr);
        }
}

void ControllerM3::_FinDeSquence() {
    // Read before validation, because the flag may change during the steps below. Already up on
    // entry, the method stops after the payout call, with no share, out-of-moves check or resumed
    // play; raised in between, the payout starts and the rest still runs.
    const bool cagnotteEnEntree = EnvoiesLaCagnotte;
    RecuperationPlanActuel();
    // Validation needs the fresh snapshot, and the autosave comes after it so that it sees the
    // validated state.
    ModelPartieMatch3::ValideAction(MyArray);
    ActionsServeurM3::AutoSaveM3(false);
    if (EnvoiesLaCagnotte && !_isWin) {
        FeedToDo = TypeFeed::FEED_GAIN_TIRELIRE;
        GestionGainTirelire();
    }
    if (cagnotteEnEntree) return;
    // One share per move, the highest combination winning: with 7 and 9 both raised, 9 is posted.
    // The three flags are then cleared together so that the 7 does not come up at the next move.
    if (FeedCombo9)
        FeedToDo = TypeFeed::FEED_COMBO_9;
    else if (FeedCombo8)
        FeedToDo = TypeFeed::FEED_COMBO_8;
    else if (FeedCombo7)
        FeedToDo = TypeFeed::FEED_COMBO_7;
    FeedCombo7 = FeedCombo8 = FeedCombo9 = false;
    if (ModelPartieMatch3::Move() <= 0 && !_isWin) OutOfMove();
    // On a won board the share is not posted here; FeedToDo keeps its value for the end of the
    // win, and the sequence goes straight on.
    if (_isWin)
        SuiteFeedFinDeSequence();
    else
        FeedFinDeSequence(Callback::bindStatic<&ControllerM3::SuiteFeedFinDeSequence>());
}

void ControllerM3::_ReinitVariablesTemporairesTableaux() { CaseMatch3::ReinitializeAllCases(); }

void ControllerM3::FeedFinDeSequence(Callback after) {
    std::vector<std::string> replace, by;
    switch (FeedToDo) {
        case TypeFeed::FEED_HI_SCORE:
            replace = {"{monde}", "{niveau}"};
            by = {std::to_string(ModelPartieMatch3::niveau), std::to_string(ModelPartieMatch3::round)};
            break;
        case TypeFeed::FEED_GAIN_TIRELIRE: break;
        case TypeFeed::FEED_COMBO_7:
        case TypeFeed::FEED_COMBO_8:
        case TypeFeed::FEED_COMBO_9:
            replace = {"{id}"};
            by = {std::to_string(static_cast<int>(FeedToDo) + 1)};
            break;
        // No share to post: the continuation runs at once, so the caller's sequence goes on in
        // either case.
        default: after(); return;
    }
    // The feed's end callback carries just a bool, so the continuation is parked in a static field
    // until feedTermine picks it up. There is room for one at a time.
    apresFeed_ = after;
    LevelSocial::Feed(FeedToDo, platform::Delegate<bool>::bindStatic<&ControllerM3::feedTermine>(), replace, by, true);
}

void ControllerM3::feedTermine(bool) {
    FeedToDo = TypeFeed::AUCUN;
    // Copied and cleared before the call, so that a continuation which posts another share can
    // store its own callback without having it wiped afterwards. The result of the share is
    // ignored: refused or posted, the game goes on.
    Callback apres = apresFeed_;
    apresFeed_ = {};
    apres();
}

void ControllerM3::SuiteFeedFinDeSequence() {
    if (HasToCheckRanking) RankingNotInSequence(true);
    // While a payout is due, play stays paused and a returned life waits; the pause taken by Move
    // is then not lifted from here.
    if (!EnvoiesLaCagnotte) {
        // A life that came back during the move shows once the move is over.
        if (GainVieTODO) InstanciationPlusXCoeurs(1);
        StopPause();
    }
    PopMessageCompliment();
}

void ControllerM3::RankingNotInSequence(bool force) {
    // Lowered before the check starts, so that the end of a later move does not ask for the
    // ranking again.
    HasToCheckRanking = false;
    LevelSocial::CheckFinConcours({}, force);
}

void ControllerM3::CheckAfterRanking() {
    // The gauge refresh comes first so that a payout it brings to light is handled by the test
    // below. CheckAfterGainTirelire is raised before the request, ready for whatever the payout
    // runs next.
    LevelHud::Get().UpdatePiggyGauge();
    if (EnvoiesLaCagnotte && !_isWin) {
        CheckAfterGainTirelire = true;
        FeedToDo = TypeFeed::FEED_GAIN_TIRELIRE;
        GestionGainTirelire();
    }
    SuiteFeedFinDeSequence();
    UpdateMyView(false);
}

int ControllerM3::ComplimentPour(int c, const std::vector<int>& p) {
    // The thresholds must rise, as they are tested from the top, and each must be passed, not just
    // met. With {5, 10, 15}, 16 mushrooms give 3, 10 give 1 and 5 give 0.
    if (p.size() < 3) return 0;
    if (c > p[2]) return 3;
    if (c > p[1]) return 2;
    if (c > p[0]) return 1;
    return 0;
}

void ControllerM3::PopMessageCompliment() {
    if (!_isWin) {
        const auto& p = ModelPartieMatch3::palierCompliments;
        // An empty list is taken as a level without compliments and stays silent; a list of one or
        // two entries is logged.
        if (p.size() < 3 && !p.empty())
            Logger::Log("[ControllerM3] " + std::to_string(p.size()) + " compliment thresholds, no compliment");
        if (const int n = ComplimentPour(PointCombo, p)) LanceComplimentHook(n);
    }
    // Reset on a won board too, so that the mushrooms of this move do not count towards the next
    // one.
    PointCombo = 0;
}

void ControllerM3::GestionGainTirelire() {
    // Several steps can ask for the same payout; the flag lets one request through, and
    // IncrementeTirelire lowers it once the gain has landed.
    if (GaintirelireEnCours) return;
    GaintirelireEnCours = true;
    ScreenLoader::ShowOverlay();
    ActionsServeurM3::GainObjectifM3(platform::Delegate<bool>::bindStatic<&objectifGagne>());
}

void ControllerM3::majTextesChampis() { UpdateMyView(true); }

void ControllerM3::AddScore(bool UpdateLater) {
    if (ModelChampisM3::actif) {
        ModelChampisM3::AddChampisFromMatch3(ModelPartieMatch3::bonus_multiplicateur);
        ModelPartieMatch3::SetScore(ModelPartieMatch3::Score() + ModelPartieMatch3::bonus_multiplicateur);
        // The refresh is forced, since this can run while a move has play paused, and it comes a
        // little later when the caller asks for the texts to wait.
        SetTimeout::Add(Callback::bindStatic<&ControllerM3::majTextesChampis>(), UpdateLater ? 0.35f : 0.05f);
    }
    if (MyElements)
        LevelHud::Get().UpdatePiggyGauge();
    else
        VerifieObjectifChampis();
}

namespace {
void finBlocageCagnotte() { ControllerM3::BlockControlsForCagnotteEnCour = false; }
}  // namespace

void ControllerM3::VerifieObjectifChampis() {
    // With no move left on a board not yet won, the objective is not paid, however many mushrooms
    // were harvested.
    if (ModelPartieMatch3::Move() <= 0 && !_isWin) return;
    // An objective of no mushrooms is none (it would pay on every refresh).
    const int q = ModelChampisM3::quantite, c = ModelObjectifM3::champi;
    // Past the goal the time left does not matter; exactly at it, at least 21 s must remain. For a
    // goal of 30, 31 mushrooms pass, 30 pass with 21 s left, and 30 with 20 s do not.
    const bool atteint =
        c > 0 && (q > c || (q == c && ModelPrincipal::GetTempsRestantTo(ModelChampisM3::next_mort) >= 21));
    if (!atteint) return;
    // The pieces wait while the piggy bank is paid: 3 s, or 8 s while the board is busy.
    BlockControlsForCagnotteEnCour = true;
    SetTimeout::Add(Callback::bindStatic<&finBlocageCagnotte>(), BoardState::bCanAct ? 3.f : 8.f);
    EnvoiesLaCagnotte = true;
}

void ControllerM3::SaveCoupsAchats() {
    // The same snapshot and validation as at a move's end, in the same order, without the share
    // and out-of-moves steps; the autosave is called with true here and with false there.
    RecuperationPlanActuel();
    ModelPartieMatch3::ValideAction(MyArray);
    ActionsServeurM3::AutoSaveM3(true);
}

void ControllerM3::majCoupes() { UpdateMyView(true); }

void ControllerM3::IncrementeCoupes() {
    // Refreshed twice, now and 0.28 s later, both times forced so that a pause does not hold the
    // cups' count back.
    SetTimeout::Add(Callback::bindStatic<&ControllerM3::majCoupes>(), 0.28f);
    LevelHud::Get().PlayCupsEffect();
    UpdateMyView(true);
}

void ControllerM3::IncrementeTirelire() {
    // The piggy has landed: this gain is over, and the next level, on the same
    // screen, may pay its own.
    GaintirelireEnCours = false;
    // On a won level the piggy bank was the last gain before the cups.
    if (_isWin) Fais_Moi_Une_Action(FXCoupe);
    // Not forced, so a paused game keeps its present view until a later refresh.
    UpdateMyView(false);
}

void ControllerM3::IncrementeVie() { UpdateMyView(false); }

void ControllerM3::OnBeforeUnload() { ActionsServeurM3::SaveNowForce(); }

namespace {
// The board's screen-start reset takes the controller's along as soon as the
// controller is in the binary.
[[maybe_unused]] const bool resetDonne =
    (LevelLinks::ResetControleur = platform::Callback::bindStatic<&ControllerM3::ResetAtScreenStart>(), true);
}  // namespace
