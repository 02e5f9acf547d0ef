// The level controller's win: the board is frozen, the moves left become
// mushrooms, the board clears, the win is saved, the end-of-level effects
// play as they apply and the screen goes on to the next round or level.
#include "app/EtatConcours.h"
#include "app/MusicManager.h"
#include "foundation/ExtensionsMethods.h"
#include "foundation/Logger.h"
#include "foundation/SetTimeout.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/BoardGrid.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/runtime/ActionsServeurM3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/CreationTableau.h"
#include "match3/runtime/EffetsApparition.h"
#include "match3/runtime/LevelHud.h"
#include "match3/runtime/LevelScreenState.h"
#include "match3/runtime/ScaleAuStartNoRect.h"
#include "platform/Engine.h"
#include "platform/Templates.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

using platform::Callback;

namespace {

template <void (*F)()>
void apres(float delai) {
    SetTimeout::Add(Callback::bindStatic<F>(), delai);
}

// Destroys an effect object some time from now; the step dies with the object.
void detruireDans(platform::GameObject* o, float delai) {
    if (!o) return;
    platform::Engine* e = &o->engine();
    SetTimeout::Add(Callback::lambda(o, [e, o] { e->destroy(o); }), delai);
}

// An effect under the match-3 root, laid at its centre; null without the
// template or the root.
platform::GameObject* creerEffet(const char* modele) {
    platform::Engine* e = platform::Engine::currentOrNull();
    if (!e || !e->templates().has(modele)) return nullptr;
    platform::GameObject* racine = e->find("Canvas/Match3_portrait");
    if (!racine) return nullptr;
    return e->templates().instantiate(modele, racine);
}
}  // namespace

// --- the win detected

void ControllerM3::_JaugePartieComplete() {
    if (!ModelPartieMatch3::partie_dispo || _isWin || AnimLancementEnCours) return;
    // Without a move to end (no action yet, or a win reported on a settled
    // board) the end of the round starts now; after a move the cascade starts
    // it once nothing falls any more.
    const bool horsCoup = !BoardState::AtLeastOneAction || (BoardState::bCanAct && !BoardState::HavetotestChute);
    _Pause();
    _isWin = true;
    if (horsCoup) {
        RecuperationPlanActuel();
        ModelPartieMatch3::ValideAction(MyArray);
        ActionsServeurM3::AutoSaveM3(false);
    }
    LevelHud::Get().UpdateElements();
    MusicManager::PlayMusic(MusicManager::MUSIC_VICTORY);
    ValideJaugeFinie();
    if (horsCoup) GestionSequencageEndRound();
}

void ControllerM3::valideJaugeFinieTimer() { ValideJaugeFinie(); }

void ControllerM3::ValideJaugeFinie() {
    if (MessageCentreEnCours) {
        apres<&ControllerM3::valideJaugeFinieTimer>(0.5f);
        return;
    }
    LevelHud::Get().HideJellyGauge();
    AuthorisationMessageSurLecran = false;
    Fais_Moi_Une_Action(FXCestgg);
}

void ControllerM3::_GestionSequencageEndRound() {
    if (CantFallAnymore) return;  // one end of round a board
    CantFallAnymore = true;
    CaseMatch3::GetARandomPieceAndSetItAsChampi();
}

void ControllerM3::finNotYet() { NotYet = false; }

void ControllerM3::_ApresChampisBoums() {
    if (NotYet) return;
    NotYet = true;
    Fais_Moi_Une_Action(FXBonusRemplissageJauge);
    apres<&ControllerM3::finNotYet>(5.0f);
}

void ControllerM3::cacherPlateaux() {
    if (auto* p = Plateaux.get()) p->_Hide();
}
void ControllerM3::debutDestroyChampis() { LevelScreenState::DestroyFlyingChampis = true; }
void ControllerM3::finDestroyChampis() { LevelScreenState::DestroyFlyingChampis = false; }

// --- the steps

void ControllerM3::Fais_Moi_Une_Action(int tuveuxlaquelle) {
    switch (tuveuxlaquelle) {
        case FXCoupe:
            if (EtatConcours::CoupesGagne < 1)
                Win();
            else
                JouerFX(FXCoupe);
            break;
        case FXCoeur: Deplier_Menu_Pour_Action_Rapide(FXCoeur, false, true); break;
        case FXCestgg: PopCestgg(); break;
        case FXBonusRemplissageJauge:
            apres<&ControllerM3::cacherPlateaux>(0.65f);
            apres<&ControllerM3::debutDestroyChampis>(0.6f);
            apres<&ControllerM3::finDestroyChampis>(0.95f);
            ModelPartieMatch3::ValideAction(MyArray);
            niveauGagne_ = ModelPartieMatch3::niveau;
            ActionsServeurM3::SaveWinM3(platform::Delegate<int, int>::bindStatic<&ControllerM3::PopBonusRemplissage>());
            break;
        case FXTirelireGg: Deplier_Menu_Pour_Action_Rapide(FXTirelireGg, false, true); break;
        case FXBonusComplete: JouerFX(FXBonusComplete); break;
        default: break;
    }
}

void ControllerM3::finFXSansModele() {
    const int code = fxSansModele_;
    fxSansModele_ = 0;
    switch (code) {
        case FXCoupe: Win(); break;
        case FXTirelireGg: SuiteGainTirelireSansPopUp(); break;
        case FXBonusComplete: BonusComplete_Completed(); break;
        default: break;
    }
}

void ControllerM3::JouerFX(int Action_Todo) {
    const char* modele = nullptr;
    switch (Action_Todo) {
        case FXCoupe: modele = "stfxcups"; break;
        case FXCoeur: modele = "stfxcoeur"; break;
        // A won level goes on at once after the piggy bank; during play its pop-up holds the board.
        case FXTirelireGg: modele = _isWin ? "stfxTirelireVictoire" : "stfxTirelire"; break;
        case FXBonusComplete: modele = "stFXBonusCompleted"; break;
        default: return;
    }
    platform::GameObject* fx = creerEffet(modele);
    if (!fx) {
        // The effect would have called the flow back when it ended.
        Logger::Log(std::string("[ControllerM3] no effect ") + modele + ", its end runs next frame");
        fxSansModele_ = Action_Todo;
        apres<&ControllerM3::finFXSansModele>(0);
        return;
    }
    DernierFX = fx;
    if (auto* r = fx->getComponent<platform::ui::RectTransform>())
        ExtensionsMethods::SetScale_Anchored_AndNullify(*r, 1, 0, 0);
    EffetsApparition::EffectAppearingGroupe(*fx, 12, platform::tween::Ease::OutBack, 0.35f, 0.55f, 0.45f, 1.08f, false);
}

void ControllerM3::PopCestgg() {
    CestGGGo = creerEffet("stFXCestgg");
    LoupiteGo = creerEffet("stMaLoupiote");
}

// --- after the win save

void ControllerM3::PopBonusRemplissage(int newlevel, int feed) {
    NouveauNiveau = newlevel;
    // The win reply may already describe the next level: the level won is the one compared.
    HaveToLoadNewLevel = newlevel != niveauGagne_;
    if (feed == 1 && FeedToDo != TypeFeed::FEED_GAIN_TIRELIRE) FeedToDo = TypeFeed::FEED_HI_SCORE;
    GestionBonusRemplissage();
}

void ControllerM3::GestionBonusRemplissage() {
    if (ActualBonus == 3) {
        ApresBonusRemplissage();
        return;
    }
    // The gauge effect calls ApresBonusRemplissage when it completes; without it the flow goes on.
    if (!creerEffet("stFXBonus25")) ApresBonusRemplissage();
}

void ControllerM3::SuiteGainTirelireSansPopUp() {
    GaintirelireEnCours = false;
    const bool apresClassement = CheckAfterGainTirelire;
    CheckAfterGainTirelire = false;
    if (_isWin && !apresClassement) {
        Fais_Moi_Une_Action(FXCoupe);
        return;
    }
    // The last move of a level not won: the out-of-moves path, then the board and the share.
    if (ModelPartieMatch3::Move() == 0 && !_isWin) OutOfMove();
    if (auto* p = Plateaux.get()) p->_Show(0.75f);
    FeedFinDeSequence(Callback::bindStatic<&ControllerM3::SuiteFeedFinDeSequence>());
}

void ControllerM3::ApresBonusRemplissage() {
    LevelHud::Get().UpdateElements();
    if (ActualBonus != ModelPartieMatch3::bonus_multiplicateur) {
        Fais_Moi_Une_Action(FXBonusComplete);
    } else if (EnvoiesLaCagnotte) {
        FeedToDo = TypeFeed::FEED_GAIN_TIRELIRE;
        // The piggy-bank effect and then its pop-up carry the win on.
        GestionGainTirelire();
    } else {
        Fais_Moi_Une_Action(FXCoupe);
    }
}

void ControllerM3::BonusComplete_Completed() {
    if (EnvoiesLaCagnotte) {
        FeedToDo = TypeFeed::FEED_GAIN_TIRELIRE;
        // The piggy-bank effect and then its pop-up carry the win on.
        GestionGainTirelire();
    } else {
        Fais_Moi_Une_Action(FXCoupe);
    }
    UpdateMyView(true);
}

// --- the win validated

void ControllerM3::Win() { ValideWin(); }

void ControllerM3::ValideWin() { FeedFinDeSequence(Callback::bindStatic<&ControllerM3::ValideWinApresFeed>()); }

void ControllerM3::ValideWinApresFeed() {
    ActionsServeurM3::CancelAutoSaveM3();
    ReinitElementsBetweenLevels();
    if (HaveToLoadNewLevel) {
        LaunchNewScene(NouveauNiveau);
    } else {
        Replier_Menu_Pour_Action_Rapide();
        _doShowNextRound();
    }
}

void ControllerM3::ReinitElementsBetweenLevels() {
    entreDeuxPlateaux_ = true;
    _DestructionBonus();
    if (auto* v = FondVitreScript.get()) v->_Hide();
    // The glass, the jelly gauge and the centre messages wait for the next board.
    LevelScreenState::NoLevels = true;
    LevelScreenState::CantUpdateJauge = true;
    LevelScreenState::ReinitMesTextes = true;
    AnimLancementEnCours = true;
    GotoMenuAuthorized = true;
    DontDisablePlease = true;
    LevelHud::Get().EnableButtons();
}

void ControllerM3::_doShowNextRound() {
    LancerMusicDuNiveau();
    _isWin = false;
    CantFallAnymore = false;
    CaseMatch3::ArretezTousDeTomber();
    LevelHud::Get().ClearWonBoard();
    ActionsServeurM3::CreerM3(Callback::bindStatic<static_cast<void (*)()>(&ControllerM3::_doPlay)>());
}

void ControllerM3::chargerImagesNiveau() {
    LevelHud::Get().LoadNextImages();
}

void ControllerM3::LaunchNewScene(int NewLevel) {
    ModelPartieMatch3::niveau = NewLevel;
    _doShowNextLevel();
    Deplier_Menu_Pour_Action_Rapide(0, false, false);
    apres<&ControllerM3::chargerImagesNiveau>(0.35f);
}

void ControllerM3::_doShowNextLevel() {
    if (!LevelHud::Get().HasFoldButton()) return;
    InstanciNewLevelOrNot = true;
    LevelHud::Get().HideFoldButton();
    _isWin = false;
    CantFallAnymore = false;
    CaseMatch3::ArretezTousDeTomber();
    LevelHud::Get().ClearWonBoard();
}

void ControllerM3::DestructionChaineMega() { CaseMatch3::ExplosionsFin(); }
void ControllerM3::TricheNewLevel() { LaunchNewScene(ModelPartieMatch3::niveau + 1); }
void ControllerM3::DebugShowGo() { LevelHud::Get().ShowGoBackTo(NouveauNiveau); }

void ControllerM3::_DestructionBonus() {
    // The frame and its lights fade out before they go.
    for (platform::GameObject* o : {CestGGGo.get(), LoupiteGo.get()})
        if (auto* g = o ? o->getComponent<platform::ui::CanvasGroup>() : nullptr) platform::tween::fade(*g, 0, 0.15f);
    for (platform::GameObject* o : {CestGGGo.get(), LoupiteGo.get(), CestGGGoText.get()}) detruireDans(o, 0.18f);
    CestGGGo = nullptr;
    LoupiteGo = nullptr;
    CestGGGoText = nullptr;
    LevelHud::Get().HideLevelWonFrame();
}
