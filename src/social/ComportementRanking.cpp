/*
 * Runs two linked flows over static state: showing the ranking pop-up and closing a finished
 * contest. The closing flow goes from CheckFinConcoursRanking to a server request, then to
 * DoAfficheFinConcoursRanking, which either opens the closing pop-up and retries or moves on
 * through the winners and the cups-reset dialog to FlowRankingComplete. Steps that would meet
 * another flow's pop-up are parked in etapeEnAttente_, and the _surveiller timer resumes them.
 * Start has to come first, since the closing steps do nothing while Active is false, and Stop
 * clears the state and the timers.
 */
#include "social/ComportementRanking.h"

#include <utility>

#include "app/GameController.h"
#include "app/PopUpsManager.h"
#include "app/ScreenLoader.h"
#include "app/SFXManager.h"
#include "app/ShellServices.h"
#include "app/ViewManager.h"
#include "foundation/Logger.h"
#include "foundation/SetTimeout.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/BoardState.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/LevelSocial.h"
#include "net/ControllerExternalData.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "net/PHP_Ranking.h"
#include "social/DataPopup_FinRanking.h"
#include "social/DataPopup_Ranking.h"
#include "social/DataPopup_RankingGagnant.h"
#include "social/FacebookController.h"
#include "social/ModelRanking.h"

using platform::Callback;

namespace {
// A text id without an entry gives an empty string.
std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(""); }
// Seconds between two passes of _surveiller, so a parked step resumes at most about this long
// after the screen is free.
constexpr float kDelaiSurveillance = 0.2f;
// The getter reads the stored end this much early.
constexpr std::int32_t kAvanceFin = 10;

// The kinds this flow may close or open over; popUpEtrangere treats any other kind as a reason to
// wait.
bool estAMoi(KindOfPopup k) {
    return k == KindOfPopup::Ranking || k == KindOfPopup::FinRanking || k == KindOfPopup::RankingGagnant;
}
}  // namespace

void ComportementRanking::InstallHooks() {
    ShellServices::Get().AfficherRanking = [] { AfficherRanking(); };
}

void ComportementRanking::InstallLevelHooks() {
    LevelSocial::CheckFinConcoursHook =
        platform::Delegate<platform::Callback, bool>::bindStatic<&ComportementRanking::CheckFinConcoursRanking>();
    LevelSocial::RegisterScreenFlow(platform::Callback::bindStatic<&ComportementRanking::Start>(),
                                    platform::Callback::bindStatic<&ComportementRanking::Stop>(),
                                    platform::Callback::bindStatic<&ComportementRanking::ResetForTesting>());
}

// Adding kAvanceFin back recovers the stored end. A stored 0 reads as -10 and gives 0, so no
// contest; a stored 5 reads as -5 but still gives 5, so there is one.
bool ComportementRanking::ConcoursEnCours() { return ModelRanking::fin_concours() + kAvanceFin > 0; }

// Active is set first because CheckFinConcoursRanking returns at once without it. Removing the
// timer before adding it leaves a single interval when Start is called twice.
void ComportementRanking::Start() {
    Active = true;
    const Callback tic = Callback::bindStatic<&ComportementRanking::_verifier>();
    SetTimeout::Remove(tic);
    SetTimeout::AddInterval(tic, DELAI_VERIFICATION);
    CheckFinConcoursRanking({}, false);
}

// The pending completion callback is dropped without being run. Clearing the two wait flags along
// with the weak pointers matters, because an empty weak pointer also counts as expired.
void ComportementRanking::Stop() {
    Active = false;
    _rankingIsOpen = false;
    _mustShowFinConcoursRanking = false;
    _modeFinConcoursRanking = false;
    popUpFinOuverte_ = false;
    CheckConcoursCompleteAction = {};
    etapeEnAttente_ = Etape::Aucune;
    attenteGagnants_ = attenteCoupesReset_ = false;
    popUpGagnants_.reset();
    popUpCoupesReset_.reset();
    // The periodic check, the retry of the closing request and the pop-up watch: the timers this
    // class schedules.
    for (Callback c : {Callback::bindStatic<&ComportementRanking::_verifier>(),
                       Callback::bindStatic<&ComportementRanking::getDataFinConcours>(),
                       Callback::bindStatic<&ComportementRanking::_surveiller>()})
        SetTimeout::Remove(c);
}

// ---------------------------------------------------------------- the contest's end

void ComportementRanking::_verifier() {
    // A flow already under way does its own retries, so the periodic check leaves it alone.
    if (!Active || _modeFinConcoursRanking || !ConcoursEnCours()) return;
    // The getter's early reading applies here too: with a stored end of 1000, the contest counts
    // as over from 990.
    if (ModelPrincipal::GetTempsRestantTo(ModelRanking::fin_concours()) > 0) return;
    // Mid-move or on a won board the end waits for the move's sequence to end.
    if (BoardState::bCanAct && !ControllerM3::_isWin)
        CheckFinConcoursRanking({}, false);
    else
        ControllerM3::HasToCheckRanking = true;
}

// While inactive, after is not run. Otherwise it runs at once when nothing is due, or is kept
// until the closing flow ends.
void ComportementRanking::CheckFinConcoursRanking(Callback after, bool force) {
    if (!Active) return;
    // No contest stored: nothing to close, whatever asked.
    if (!ConcoursEnCours() && !_modeFinConcoursRanking) {
        if (after) after();
        return;
    }
    // The flag stays set until the flow ends or Stop clears it, so a forced end is not lost when a
    // later call comes without force.
    if (force) _mustShowFinConcoursRanking = true;
    if (!_mustShowFinConcoursRanking && ModelPrincipal::GetTempsRestantTo(ModelRanking::fin_concours()) <= 0)
        _mustShowFinConcoursRanking = true;
    if (!_mustShowFinConcoursRanking) {
        if (after) after();
        return;
    }
    // Stored before the test below, so a call made during the flow replaces the callback without
    // sending a second request.
    CheckConcoursCompleteAction = std::move(after);
    if (_modeFinConcoursRanking) return;
    // Set before the request goes out, because DoAfficheFinConcoursRanking ignores a reply when
    // this flag is false.
    _modeFinConcoursRanking = true;
    ScreenLoader::ShowOverlay();
    getDataFinConcours();
}

void ComportementRanking::getDataFinConcours() {
    // Cancels a retry still scheduled, so a direct call does not lead to two requests.
    SetTimeout::Remove(Callback::bindStatic<&ComportementRanking::getDataFinConcours>());
    if (!Active) return;
    auto r = std::make_shared<PHP_Ranking>();
    r->action = std::string(PHP_Ranking::ACTION_FIN_CONCOURS);
    r->callback_empty = Callback::bindStatic<&ComportementRanking::DoAfficheFinConcoursRanking>();
    ControllerExternalData::SendAction(r, false);
}

void ComportementRanking::DoAfficheFinConcoursRanking() {
    // The reply also cancels any pending retry; the branch below schedules a new one if it is
    // still needed.
    SetTimeout::Remove(Callback::bindStatic<&ComportementRanking::getDataFinConcours>());
    if (!Active || !_modeFinConcoursRanking) return;
    ScreenLoader::HideOverlay();
    // Time left means the stored end now belongs to a new contest, so the old one can be wrapped
    // up.
    if (ModelPrincipal::GetTempsRestantTo(ModelRanking::fin_concours()) > 0) {
        _quandPopUpsLibres(Etape::Bascule);
        return;
    }
    // The server has not opened the next contest yet.
    SetTimeout::Add(Callback::bindStatic<&ComportementRanking::getDataFinConcours>(), DELAI_RELANCE);
    // Each retry passes here again. The two tests keep the closing pop-up from being opened twice,
    // or queued again while a step is already parked.
    if (!popUpFinOuverte_ && etapeEnAttente_ == Etape::Aucune) _quandPopUpsLibres(Etape::OuvrirFin);
}

void ComportementRanking::_ouvrirPopUpFin() {
    // One closing pop-up per flow; the flag is cleared in InfoCoupesResetClosed or by Stop.
    if (popUpFinOuverte_) return;
    popUpFinOuverte_ = true;
    // Forced, it pushes the ranking aside without its close.
    const bool rankingMontre = PopUpsManager::ActualPopUp_Data && PopUpsManager::ActualPopUp_Data->ID == KindOfPopup::Ranking;
    // The ranking test has to come before this call, which can change what ActualPopUp_Data holds.
    PopUpsManager::InstancierPopUp(std::make_shared<DataPopup_FinRanking>());
    // Does by hand what the ranking's onClose would have done, so _rankingIsOpen does not stay
    // true and block AfficherRanking.
    if (rankingMontre) _RankingClosed();
}

void ComportementRanking::_basculeConcours() {
    // Only the flow's own pop-up (the closing one, the ranking) is closed;
    // requests waiting behind it stay for afterwards.
    const auto& montree = PopUpsManager::ActualPopUp_Data;
    // montree refers to the live ActualPopUp_Data, which closing can change, so the answer is
    // saved before CloseAllPopUp.
    const bool rankingMontre = montree && montree->ID == KindOfPopup::Ranking;
    if (montree && estAMoi(montree->ID)) PopUpsManager::CloseAllPopUp(false);
    // Closed without its close: the ranking can be opened again.
    if (rankingMontre) _RankingClosed();
    // Without a known winner or a Facebook connection, the flow goes straight to the cups-reset
    // dialog.
    if (ModelRanking::last_gagnant && FacebookController::IsConnected) {
        auto d = std::make_shared<DataPopup_RankingGagnant>();
        // Taking the first winner out empties last_gagnant, so a later roll-over does not announce
        // the same result again. The second and third are copied and stay stored.
        d->data_gagnant = std::exchange(ModelRanking::last_gagnant, std::nullopt);
        d->data_gagnant2 = ModelRanking::last_gagnant2;
        d->data_gagnant3 = ModelRanking::last_gagnant3;
        d->onClose = Callback::bindStatic<&ComportementRanking::FinConcoursRankingClosed>();
        // Held weakly, so this class does not keep the record alive and its expiry can tell
        // _surveiller that the pop-up is gone.
        popUpGagnants_ = d;
        attenteGagnants_ = true;
        PopUpsManager::InstancierPopUp(d);
        armerSurveillance();
    } else {
        FinConcoursRankingClosed();
    }
    GameController::UpdateView();
}

void ComportementRanking::FinConcoursRankingClosed() {
    if (!Active) return;
    // Cleared first, so the watch does not take the expired winners record for an unfinished step
    // and run this one again.
    attenteGagnants_ = false;
    popUpGagnants_.reset();
    // This callback also serves as the dialog's mark: comparing onClose with it below tells our
    // dialog from others.
    const Callback fin = Callback::bindStatic<&ComportementRanking::InfoCoupesResetClosed>();
    ViewManager::AffichePopupSTD_NO_BTN(texte(ModelTexte::POPUP_COUPES_RESET_TITRE),
                                        texte(ModelTexte::POPUP_COUPES_RESET_TEXTE), false, fin, false,
                                        SFXManager::SonsSFX::PopupSTD);
    // The dialog is shown, or waits first in the queue.
    PopUpsManager::Request d = PopUpsManager::ActualPopUp_Data;
    // If another pop-up is on screen, ours may be at the front of the queue, so that entry is
    // tried next.
    if ((!d || d->onClose != fin) && !PopUpsManager::MyQueue.empty()) d = PopUpsManager::MyQueue.front();
    // Without a match there is no dialog whose close could continue the flow, so the else branch
    // finishes it directly.
    if (d && d->onClose == fin) {
        popUpCoupesReset_ = d;
        attenteCoupesReset_ = true;
        armerSurveillance();
    } else {
        // Pop-ups are not allowed now: the flow ends without its dialog.
        InfoCoupesResetClosed();
    }
}

void ComportementRanking::InfoCoupesResetClosed() {
    if (!Active) return;
    attenteCoupesReset_ = false;
    popUpCoupesReset_.reset();
    // All the flow's flags are reset before FlowRankingComplete, so the callback can start a new
    // check and find the class idle.
    _rankingIsOpen = false;
    popUpFinOuverte_ = false;
    _modeFinConcoursRanking = false;
    _mustShowFinConcoursRanking = false;
    FlowRankingComplete();
}

void ComportementRanking::FlowRankingComplete() {
    // The member is emptied before the call, so the callback runs once and may register another
    // without it being erased afterwards.
    Callback after = std::exchange(CheckConcoursCompleteAction, {});
    if (after) after();
}

// ---------------------------------------------------------------- the ranking pop-up

void ComportementRanking::AfficherRanking() {
    // Repeated taps are ignored from the first request until the ranking closes or the Facebook
    // step fails.
    if (_rankingIsOpen) return;
    _rankingIsOpen = true;
    ViewManager::UseFacebook(platform::Delegate<bool>::bindStatic<&ComportementRanking::_GetDataRankingFacebook>());
}

void ComportementRanking::_GetDataRankingFacebook(bool success) {
    if (!success) {
        // Releases the latch, so the player can ask again after a refused or failed connection.
        _rankingIsOpen = false;
        return;
    }
    ScreenLoader::ShowOverlay();
    // A friend list already loaded is reused, and the ranking request leaves at once.
    if (FacebookController::Friends) {
        _SendRankingAffiche();
        return;
    }
    FacebookController::GetFriends(platform::Delegate<bool>::bindStatic<&ComportementRanking::_GetFriendsComplete>(),
                                   true, texte(ModelTexte::POPUP_RANKING_WARN_FRIENDLIST));
}

// The ranking is asked for whether or not the friends came.
void ComportementRanking::_GetFriendsComplete(bool) { _SendRankingAffiche(); }

void ComportementRanking::_SendRankingAffiche() {
    auto r = std::make_shared<PHP_Ranking>();
    r->action = std::string(PHP_Ranking::ACTION_AFFICHE);
    std::string ids;
    // Ids are joined with commas and no trailing one: 12, 34 and 56 give "12,34,56". Without a
    // list the field stays empty and the request is still sent.
    if (FacebookController::FriendsIDs)
        for (const auto& id : *FacebookController::FriendsIDs) {
            if (!ids.empty()) ids += ",";
            ids += id;
        }
    r->liste_amis = ids;
    r->callback_empty = Callback::bindStatic<&ComportementRanking::_GetDataRankingComplete>();
    ControllerExternalData::SendAction(r, false);
}

void ComportementRanking::_GetDataRankingComplete() {
    // The overlay goes before the test, so it is also removed when Stop or the contest's end has
    // cancelled the opening in the meantime.
    ScreenLoader::HideOverlay();
    if (!_rankingIsOpen) return;
    // The friends' page when their bonus waits, else the player's own.
    auto d = std::make_shared<DataPopup_Ranking>();
    d->page = ModelPartieMatch3::popupRanking == 2 ? PagesRanking::AMIS : PagesRanking::SOLO;
    d->onClose = Callback::bindStatic<&ComportementRanking::_RankingClosed>();
    PopUpsManager::InstancierPopUp(d);
}

// Runs as the ranking's onClose, and directly when the contest's end removes the ranking without
// that callback.
void ComportementRanking::_RankingClosed() {
    _rankingIsOpen = false;
    ControllerM3::CheckAfterRanking();
}

// ---------------------------------------------------------------- other flows' pop-ups

bool ComportementRanking::popUpEtrangere() {
    // An empty screen is not foreign, so a step can then run at once.
    const auto& d = PopUpsManager::ActualPopUp_Data;
    return d && !estAMoi(d->ID);
}

void ComportementRanking::_quandPopUpsLibres(Etape etape) {
    if (!popUpEtrangere()) {
        // Cleared before the step runs, so the watch does not start it a second time.
        etapeEnAttente_ = Etape::Aucune;
        if (etape == Etape::Bascule) _basculeConcours();
        else _ouvrirPopUpFin();
        return;
    }
    // The roll-over replaces a closing pop-up not opened yet.
    if (etapeEnAttente_ != Etape::Bascule) etapeEnAttente_ = etape;
    armerSurveillance();
}

void ComportementRanking::armerSurveillance() {
    const Callback c = Callback::bindStatic<&ComportementRanking::_surveiller>();
    // Several waits share this one timer; an interval already running is kept as it is.
    if (!SetTimeout::IsScheduled(c)) SetTimeout::AddInterval(c, kDelaiSurveillance);
}

void ComportementRanking::_surveiller() {
    if (!Active) return;
    if (etapeEnAttente_ != Etape::Aucune && !popUpEtrangere()) {
        // The step is taken out before it is handed over, since _quandPopUpsLibres may park it
        // again.
        const Etape e = std::exchange(etapeEnAttente_, Etape::Aucune);
        _quandPopUpsLibres(e);
    }
    // A request record lives while its pop-up shows it or waits to show it.
    if (attenteGagnants_ && popUpGagnants_.expired()) {
        Logger::Log("[ComportementRanking] winners let go without their close");
        FinConcoursRankingClosed();
    }
    if (attenteCoupesReset_ && popUpCoupesReset_.expired()) {
        Logger::Log("[ComportementRanking] cups-reset dialog let go without its close");
        InfoCoupesResetClosed();
    }
    // Tested last, because the steps above can start a new wait, such as the cups-reset dialog
    // after the winners. The timer stops once nothing is left to wait for.
    if (etapeEnAttente_ == Etape::Aucune && !attenteGagnants_ && !attenteCoupesReset_)
        SetTimeout::Remove(Callback::bindStatic<&ComportementRanking::_surveiller>());
}

void ComportementRanking::ResetForTesting() { Stop(); }
