/*
 * Runs the exchange of lives around a match-3 level as chains of callbacks over static state. A
 * timer sends a server request, and received lives lead to the good-news pop-up, then the hearts,
 * then the caller's continuation. Friends' requests follow a second chain: pop-up, answer to the
 * server, optional share, continuation. Both chains keep an open flag, a waiting flag and a weak
 * pointer to their pop-up, and one interval watches the pointers so that a pop-up dropped
 * unanswered still ends its chain.
 */
#include "social/ComportementVies.h"

#include <utility>
#include <vector>

#include "app/PopUpsManager.h"
#include "app/ScreenLoader.h"
#include "app/SFXManager.h"
#include "app/ViewManager.h"
#include "foundation/Logger.h"
#include "foundation/SetTimeout.h"
#include "foundation/Texte.h"
#include "home/DataPopUpBonneNouvelle.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/model/ModelViesM3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/LevelSocial.h"
#include "net/ControllerExternalData.h"
#include "net/ModelTexte.h"
#include "net/PHP_Match3_Vie.h"
#include "net/PHP_Vie_Repond.h"
#include "social/DataPopup_DemandesVies.h"
#include "social/FacebookController.h"
#include "social/ModelSocial.h"

using platform::Callback;

namespace {
std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(""); }
constexpr float kDelaiSurveillance = 0.2f;
}  // namespace

// The hooks are bound to static functions, so they depend on no object that could be destroyed
// before them.
void ComportementVies::InstallLevelHooks() {
    LevelSocial::ViesRecuesHook = platform::Delegate<platform::Callback>::bindStatic<&ComportementVies::ViesRecues>();
    LevelSocial::ViesDemandeHook = platform::Delegate<platform::Callback>::bindStatic<&ComportementVies::ViesDemande>();
    LevelSocial::DemanderDesViesHook = platform::Callback::bindStatic<&ComportementVies::DemanderDesVies>();
    LevelSocial::RegisterScreenFlow(platform::Callback::bindStatic<&ComportementVies::Start>(),
                                    platform::Callback::bindStatic<&ComportementVies::Stop>(),
                                    platform::Callback::bindStatic<&ComportementVies::ResetForTesting>());
}

void ComportementVies::Start() {
    Active = true;
    SetTimeout::Add(Callback::bindStatic<&ComportementVies::_GetViesRecues>(), DELAI_POLL);
}

void ComportementVies::Stop() {
    Active = false;
    // Entries are found by their callback: one bound anew to the same static function cancels the
    // one added earlier.
    SetTimeout::Remove(Callback::bindStatic<&ComportementVies::_GetViesRecues>());
    SetTimeout::Remove(Callback::bindStatic<&ComportementVies::EffetGainVieComplete>());
    SetTimeout::Remove(Callback::bindStatic<&ComportementVies::_SurveillerPopUps>());
    _afterVieRecue = {};
    _afterVieDemande = {};
    // With these flags down, a late answer from a pop-up or the server returns at the first test
    // of its handler, until a new flow raises them again.
    vieRecueOuvert_ = vieDemandeOuvert_ = false;
    attenteVieRecue_ = attenteVieDemande_ = false;
    // A reset drops the request in flight with its session: the next start polls again.
    pollEnVol_ = false;
    popUpVieRecue_.reset();
    popUpVieDemande_.reset();
}

// ---------------------------------------------------------------- the poll

void ComportementVies::_GetViesRecues() {
    // The test is for a difference, so a count above the maximum polls too. At the maximum no
    // request leaves and the timer is just armed again.
    if (ModelViesM3::Dispo() != ModelViesM3::max) {
        // The reply re-arms the poll; one request at a time.
        if (pollEnVol_) return;
        // Raised before the send: a reply delivered inside SendAction could then lower it, where
        // the reverse order would leave it up and end the polling.
        pollEnVol_ = true;
        auto r = std::make_shared<PHP_Match3_Vie>();
        r->callback_empty = Callback::bindStatic<&ComportementVies::_GetViesRecuesOK>();
        ControllerExternalData::SendAction(r, false);
        return;
    }
    if (Active) SetTimeout::Add(Callback::bindStatic<&ComportementVies::_GetViesRecues>(), DELAI_POLL);
}

void ComportementVies::_GetViesRecuesOK() {
    pollEnVol_ = false;
    // A reply after the level stopped opens nothing; the lives wait for the next level start.
    if (!Active) return;
    // Nobody waits behind the poll, hence the empty continuation. The next poll is armed without
    // waiting for the pop-up to close.
    if (ModelPartieMatch3::viesRecues > 0) ViesRecues({});
    SetTimeout::Add(Callback::bindStatic<&ComportementVies::_GetViesRecues>(), DELAI_POLL);
}

// ---------------------------------------------------------------- lives received

void ComportementVies::ViesRecues(Callback after) {
    if (ModelPartieMatch3::viesRecues <= 0) {
        if (after) after();
        return;
    }
    if (vieRecueOuvert_) {
        // The good news is up already: its hearts count these lives too, and
        // the continuation it holds (the level start's) stays.
        NbVies += ModelPartieMatch3::viesRecues;
        // Zeroed as the lives are taken over, so a later call can't add them twice. With 2 lives
        // announced and 3 more before the close, NbVies becomes 5 and EffetGainVieStart passes 5
        // to the hearts.
        ModelPartieMatch3::viesRecues = 0;
        // A pop-up opened by the poll holds no continuation, so the first caller that brings one
        // gets the slot. A caller that finds it taken goes on at once.
        if (!_afterVieRecue) _afterVieRecue = std::move(after);
        else if (after) after();
        return;
    }
    FacebookController::ForceDeleteRequests();
    _afterVieRecue = std::move(after);
    vieRecueOuvert_ = true;
    NbVies = ModelPartieMatch3::viesRecues;
    ModelPartieMatch3::viesRecues = 0;
    auto d = std::make_shared<DataPopUpBonneNouvelle>();
    d->titre = texte(ModelTexte::VIES_RECUES_TITRE);
    d->texte = texte(NbVies > 1 ? ModelTexte::VIES_RECUES_TEXTE : ModelTexte::VIES_RECUES_TEXTE_UNE);
    d->son = SFXManager::SonsSFX::VieGagnee;
    d->onClose = Callback::bindStatic<&ComportementVies::EffetGainVieStart>();
    // The reference must stay weak: a shared one would keep the request alive and
    // _SurveillerPopUps could not see it expire.
    popUpVieRecue_ = d;
    // Raised before the pop-up is created, so that a close during InstancierPopUp is not ignored.
    attenteVieRecue_ = true;
    PopUpsManager::InstancierPopUp(d);
    surveiller();
}

void ComportementVies::EffetGainVieStart() {
    // One close counts per pop-up; a second one, or one after Stop, does nothing.
    if (!attenteVieRecue_) return;
    attenteVieRecue_ = false;
    popUpVieRecue_.reset();
    ControllerM3::InstanciationPlusXCoeurs(NbVies);
    SetTimeout::Add(Callback::bindStatic<&ComportementVies::EffetGainVieComplete>(), DELAI_FIN_COEURS);
}

// Lowers the flag and empties the slot before running the continuation, so one that calls
// ViesRecues opens a new flow instead of joining this one.
void ComportementVies::EffetGainVieComplete() {
    vieRecueOuvert_ = false;
    Callback after = std::exchange(_afterVieRecue, {});
    if (after) after();
}

// ---------------------------------------------------------------- friends' requests

void ComportementVies::ViesDemande(Callback after) {
    // The exchange empties the model's list at once, so the same friends are not shown again by
    // the next call.
    std::vector<std::string> ids = std::exchange(ModelPartieMatch3::viesDemande, {});
    // Blank ids go before the empty test, so a list of blanks alone opens no pop-up.
    std::erase(ids, std::string());
    if (!ViewManager::IsFacebookDisponible() || ids.empty() || vieDemandeOuvert_) {
        if (after) after();
        return;
    }
    _afterVieDemande = std::move(after);
    vieDemandeOuvert_ = true;
    auto d = std::make_shared<DataPopup_DemandesVies>();
    for (const auto& id : ids) d->Liste.push_back(FacebookController::GetAmiByID(id, false));
    d->SendAction = platform::Delegate<const std::optional<std::string>&>::bindStatic<&ComportementVies::_SendVies>();
    ScreenLoader::HideOverlay();
    popUpVieDemande_ = d;
    attenteVieDemande_ = true;
    PopUpsManager::InstancierPopUp(d);
    surveiller();
}

void ComportementVies::_SendVies(const std::optional<std::string>& ids) {
    // Both the pop-up and the watch can answer. The first lowers the flag, and the other is then
    // ignored.
    if (!attenteVieDemande_) return;
    attenteVieDemande_ = false;
    popUpVieDemande_.reset();
    if (!ids || ids->empty()) {
        _FlowVieDemandeComplete();
        return;
    }
    auto r = std::make_shared<PHP_Vie_Repond>();
    r->reponse_recu = *ids;
    r->callback_empty = Callback::bindStatic<&ComportementVies::_ViesSent>();
    ControllerExternalData::SendAction(r, false);
}

void ComportementVies::_ViesSent() {
    if (!vieDemandeOuvert_) return;
    const int nb = ModelSocial::feed_social;
    if (nb <= 0 || !ViewManager::IsFacebookDisponible()) {
        _FlowVieDemandeComplete();
        return;
    }
    // Marked as used before the share starts, so the same count can't offer a second one.
    ModelSocial::feed_social = -1;
    FacebookController::Feed(TypeFeed::FEED_AMI_SINCERE,
                             platform::Delegate<bool>::bindStatic<&ComportementVies::_FeedAmiSincereComplete>(),
                             {"{nb}"}, {Texte::ToSpacedString(nb, 0)}, true);
}

// The flow goes on whether the post was shared or not.
void ComportementVies::_FeedAmiSincereComplete(bool) { _FlowVieDemandeComplete(); }

void ComportementVies::_FlowVieDemandeComplete() {
    if (!vieDemandeOuvert_) return;
    vieDemandeOuvert_ = false;
    ScreenLoader::HideOverlay();
    Callback after = std::exchange(_afterVieDemande, {});
    if (after) after();
}

// ---------------------------------------------------------------- asking friends

void ComportementVies::DemanderDesVies() {
    FacebookController::InviteAmis(ModelFBRequest::TypeInvite::TYPE_VIE, std::nullopt, true, true,
                                   platform::Delegate<bool>::bindStatic<&ComportementVies::DemandeViesComplete>());
}

void ComportementVies::DemandeViesComplete(bool) { ScreenLoader::HideOverlay(); }

// ---------------------------------------------------------------- pop-ups let go

void ComportementVies::surveiller() {
    const Callback c = Callback::bindStatic<&ComportementVies::_SurveillerPopUps>();
    if (!SetTimeout::IsScheduled(c)) SetTimeout::AddInterval(c, kDelaiSurveillance);
}

void ComportementVies::_SurveillerPopUps() {
    // A request record lives while its pop-up shows it or waits to show it.
    if (attenteVieRecue_ && popUpVieRecue_.expired()) {
        Logger::Log("[ComportementVies] good news let go without its close");
        attenteVieRecue_ = false;
        // Skips the hearts but still runs the continuation, so a level start waiting on it is not
        // held up.
        EffetGainVieComplete();
    }
    if (attenteVieDemande_ && popUpVieDemande_.expired()) {
        Logger::Log("[ComportementVies] lives requests let go without an answer");
        _SendVies(std::nullopt);
    }
    // Tested last, because a continuation run above may have opened a new pop-up that still needs
    // this interval.
    if (!attenteVieRecue_ && !attenteVieDemande_)
        SetTimeout::Remove(Callback::bindStatic<&ComportementVies::_SurveillerPopUps>());
}

void ComportementVies::ResetForTesting() {
    Stop();
    NbVies = 0;
}
