/*
 * Talks to the game server for a level: grouped autosaves, refreshes, new boards, the objective
 * claim, end-of-level saves and purchases. A request usually stores the caller's continuation in a
 * static slot, and its Complete method empties that slot before running it, so the continuation
 * can start the next request. Light saves go from AutoSaveM3 through envoyer to AutoSaveComplete
 * and are tracked in enVol_; refreshes wait until that list is empty. Results are read from the
 * models when a reply arrives, as the callbacks carry no result.
 */
#include "match3/runtime/ActionsServeurM3.h"

#include <algorithm>
#include <cmath>

#include "net/AppsFlyerIntegration.h"
#include "app/IronSourceIntegration.h"
#include "app/ScreenLoader.h"
#include "foundation/Logger.h"
#include "foundation/SetTimeout.h"
#include "foundation/TypeFromServer.h"
#include "match3/model/ModelChampisM3.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/model/ModelViesM3.h"
#include "match3/runtime/ControllerM3.h"
#include "net/ControllerExternalData.h"
#include "net/FromMatch3.h"
#include "net/PHP_Match3.h"
#include "net/PHP_Match3_GainObjectif.h"
#include "net/PHP_Match3_Sauve.h"
#include "net/PHP_Match3_SauveLight.h"
#include "net/ReplyReaders.h"
#include "platform/JsonAccess.h"

using platform::Callback;

namespace {
Callback timerSave() { return Callback::bindStatic<&ActionsServeurM3::SaveNowForce>(); }

int maintenant() { return static_cast<int>(std::floor(SetTimeout::Current())); }
}  // namespace

void ActionsServeurM3::AutoSaveM3(bool forceNow, Callback after) {
    if (!ControllerM3::CanSave()) {
        after();
        return;
    }
    // There is one slot, so a newer autosave's continuation replaces one still waiting. Removing
    // the timer next restarts the quiet period.
    onSaveComplete = after;
    SetTimeout::Remove(timerSave());
    bool force = forceNow;
    // The first call just starts the clock. With the default of 28 and _lastSave = 100, a call at
    // 128 still waits and one at 129 is forced. Timer sends leave _lastSave alone, so they do not
    // restart this interval.
    if (_lastSave == -1)
        _lastSave = maintenant();
    else if (maintenant() - _lastSave > FORCE_SAVE_TIME())
        force = true;
    auto save = std::make_shared<PHP_Match3_SauveLight>();
    save->partie_client = ModelPartieMatch3::ToServiceSave("en_cours", -1);
    // A save not handed over yet is replaced: the newer board holds it.
    _vars_save = save;
    if (force) {
        _lastSave = maintenant();
        SaveNowForce();
    } else {
        SetTimeout::Add(timerSave(), static_cast<float>(GROUP_SAVE_TIME()));
    }
}

void ActionsServeurM3::SaveNow() { SaveNowForce(); }

void ActionsServeurM3::SaveNowForce() {
    SetTimeout::Remove(timerSave());
    if (ControllerM3::CanSave()) {
        if (!_vars_save) return;
        // The slot is emptied before sending, so a board prepared while this request is in flight
        // gets a save of its own. The record is copied out because AutoSaveComplete may need it
        // for a full save.
        std::shared_ptr<PHP_Match3_SauveLight> save = std::move(_vars_save);
        _vars_save = nullptr;
        std::string record = save->partie_client;
        envoyer(std::move(save), std::move(record), false);
        return;
    }
    Callback apres = onSaveComplete;
    onSaveComplete = {};
    apres();
}

void ActionsServeurM3::envoyer(std::shared_ptr<PHP_Base> requete, std::string record, bool secours) {
    // Capturing the shared_ptr instead would make the request own itself through its callback. The
    // address stays unique while the enVol_ entry keeps the request alive.
    const PHP_Base* cle = requete.get();
    // The reply settles this very request: the key is compared, never followed.
    requete->callback_empty = Callback::lambda([cle] { AutoSaveComplete(cle); });
    enVol_.push_back({requete, std::move(record), secours});
    if (!ControllerExternalData::SendAction(requete, true)) {
        // Not queued (no session): nothing will answer it.
        enVol_.pop_back();
        lancerMajEnAttente();
    }
}

void ActionsServeurM3::AutoSaveComplete(const PHP_Base* requete) {
    auto it = std::find_if(enVol_.begin(), enVol_.end(), [requete](const EnVol& e) { return e.requete.get() == requete; });
    if (it == enVol_.end()) return;  // a save of an older session
    EnVol fini = std::move(*it);
    enVol_.erase(it);
    // A refused light save is retried once as a full save with its own record, not the current
    // board. The secours flag ends the chain there, and the new enVol_ entry keeps waiting
    // refreshes back.
    if (FromMatch3::ResultServiceLight != 1 && !fini.record.empty() && !fini.secours) {
        Logger::LogError("[ActionServeurM3] sauve light fail, tentative sauve normal");
        FromMatch3::ResultServiceLight = 1;
        auto sauve = std::make_shared<PHP_Match3_Sauve>();
        sauve->partie_client = fini.record;
        envoyer(std::move(sauve), std::move(fini.record), true);
        return;
    }
    lancerMajEnAttente();
    Callback apres = onSaveComplete;
    onSaveComplete = {};
    apres();
}

void ActionsServeurM3::CancelAutoSaveM3() {
    _vars_save = nullptr;
    SetTimeout::Remove(timerSave());
}

void ActionsServeurM3::Clear() {
    CancelAutoSaveM3();
    enVol_.clear();
    onSaveComplete = {};
    majEnAttente_.clear();
    // The counter numeroMaj_ is left as it is, so the number in a late refresh reply cannot equal
    // one given out afterwards.
    majEnvoyees_.clear();
    creerComplete = {};
    onGainObjectifComplete = {};
    saveWinComplete = {};
    onSauvePerduComplete = {};
    for (auto& a : onAchatComplete) a = {};
    for (bool& v : achatEnVol_) v = false;
    ModelPartieMatch3::Clear();
}

// --- refresh

void ActionsServeurM3::MajM3(Callback after) {
    if (ModelPartieMatch3::partie_dispo) {
        // Only a save that will really leave, or one already in flight, is waited for.
        if (_vars_save && ControllerM3::CanSave()) SaveNow();
        // SaveNow may fail to queue its request; if nothing else is in flight, the list is then
        // empty and the refresh leaves at once.
        if (!enVol_.empty()) {
            majEnAttente_.push_back(after);
            return;
        }
    }
    envoyerMaj(after);
}

void ActionsServeurM3::lancerMajEnAttente() {
    // With two saves in flight the first reply still stops here; the second lets the refreshes go,
    // one request for each waiting call. The list is moved out first, so a refresh queued
    // meanwhile does not disturb the loop.
    if (!enVol_.empty() || majEnAttente_.empty()) return;
    auto attente = std::move(majEnAttente_);
    majEnAttente_.clear();
    for (auto& a : attente) envoyerMaj(a);
}

void ActionsServeurM3::envoyerMaj(Callback after) {
    const std::uint64_t numero = ++numeroMaj_;
    auto maj = std::make_shared<PHP_Match3>("affiche");
    maj->callback_empty = Callback::lambda([numero] { MajComplete(numero); });
    majEnvoyees_.emplace_back(numero, after);
    if (!ControllerExternalData::SendAction(maj)) majEnvoyees_.pop_back();
}

void ActionsServeurM3::MajComplete(std::uint64_t numero) {
    auto it = std::find_if(majEnvoyees_.begin(), majEnvoyees_.end(), [numero](const auto& e) { return e.first == numero; });
    if (it == majEnvoyees_.end()) return;
    Callback apres = it->second;
    // Erased before the call, since the continuation may ask for another refresh and grow this
    // vector.
    majEnvoyees_.erase(it);
    apres();
}

// --- new board

void ActionsServeurM3::CreerM3(Callback after) {
    // Stored before the video branch because DoCreerM3 takes no continuation and CreerComplete
    // reads it from the slot.
    creerComplete = after;
    // A video may be offered first; the game's own service never has one.
    if (ModelPartieMatch3::MustShowVideo == 1 && IronSourceIntegration::RewardedVideoAvailable()) {
        ShowPopupVideo();
        return;
    }
    DoCreerM3();
}

void ActionsServeurM3::DoCreerM3() {
    ScreenLoader::ShowOverlay();
    auto creer = std::make_shared<PHP_Match3>("creer");
    creer->callback_empty = Callback::bindStatic<&ActionsServeurM3::CreerComplete>();
    // Not queued (no session): the overlay does not stay up for a reply that never comes.
    if (!ControllerExternalData::SendAction(creer)) ScreenLoader::HideOverlay();
}

void ActionsServeurM3::CreerComplete() {
    ScreenLoader::HideOverlay();
    Callback apres = creerComplete;
    creerComplete = {};
    apres();
}

// --- objective gain

void ActionsServeurM3::GainObjectifM3(platform::Delegate<bool> after) {
    onGainObjectifComplete = after;
    auto gain = std::make_shared<PHP_Match3_GainObjectif>();
    gain->score = ModelPartieMatch3::ScoreString();
    gain->callback_empty = Callback::bindStatic<&ActionsServeurM3::GainObjectifComplete>();
    ControllerExternalData::SendAction(gain);
}

void ActionsServeurM3::GainObjectifComplete() {
    platform::Delegate<bool> apres = onGainObjectifComplete;
    onGainObjectifComplete = {};
    // Only its own continuation: a win or loss save or a purchase answered
    // after it still finds the step that waits for it.
    apres(ModelPartieMatch3::objectif_gagne);
}

// --- end of a level and purchases

namespace {
int niveauSuivant() {
    return ModelPartieMatch3::niv_affiche ? ModelPartieMatch3::niv_affiche->niveau : ModelPartieMatch3::niveau;
}
// Indexed by purchase kind, so the order must match the numbers 0 to 3 that the purchase methods
// pass to achat and AchatComplete.
constexpr const char* kGenresAchat[4] = {"Achat_Coups", "Achat_Vie", "Reactiver_Objectif", "Achat_Complement_Objectif"};
}  // namespace

void ActionsServeurM3::SaveWinM3(platform::Delegate<int, int> after) {
    // Kept at sending time, as the model's niveau may have changed by the time SaveWinComplete
    // reports the level played.
    SaveWinLevel = ModelPartieMatch3::niveau;
    saveWinComplete = after;
    ScreenLoader::ShowOverlay();
    auto sauve = std::make_shared<PHP_Match3_Sauve>();
    sauve->partie_client = ModelPartieMatch3::ToServiceSave("gagne", -1);
    sauve->callback_empty = Callback::bindStatic<&ActionsServeurM3::SaveWinComplete>();
    if (!ControllerExternalData::SendAction(sauve)) ScreenLoader::HideOverlay();
}

void ActionsServeurM3::SaveWinComplete() {
    ScreenLoader::HideOverlay();
    const int suivant = niveauSuivant();
    platform::Delegate<int, int> apres = saveWinComplete;
    saveWinComplete = {};
    AppsFlyerIntegration::SendPartieJouee(SaveWinLevel);
    apres(suivant, ModelPartieMatch3::feed);
}

void ActionsServeurM3::SauvePerduM3(platform::Delegate<int> after) {
    onSauvePerduComplete = after;
    ScreenLoader::ShowOverlay();
    auto sauve = std::make_shared<PHP_Match3_Sauve>();
    sauve->partie_client = ModelPartieMatch3::ToServiceSave("perdu", -1);
    sauve->callback_empty = Callback::bindStatic<&ActionsServeurM3::SauvePerduComplete>();
    if (!ControllerExternalData::SendAction(sauve)) ScreenLoader::HideOverlay();
}

void ActionsServeurM3::SauvePerduComplete() {
    ScreenLoader::HideOverlay();
    platform::Delegate<int> apres = onSauvePerduComplete;
    onSauvePerduComplete = {};
    apres(niveauSuivant());
}

// The lost level is reported here, when the player accepts the loss, and not in
// SauvePerduComplete; no reply is awaited.
void ActionsServeurM3::ValidePerduM3() {
    SaveLooseLevel = ModelPartieMatch3::niveau;
    ControllerExternalData::SendAction(std::make_shared<PHP_Match3>("perdu"));
    AppsFlyerIntegration::SendPartieJouee(SaveLooseLevel);
}

// The kind must be 0 to 3, as it indexes the flag, continuation and cost arrays. Purchases of
// different kinds can therefore be in flight together.
void ActionsServeurM3::achat(int kind, const char* cas, platform::Delegate<bool> after, int prix, Callback fin) {
    // A second tap while the same purchase is in flight would charge the gems twice.
    if (achatEnVol_[kind]) {
        Logger::Log(std::string("[ActionsServeurM3] purchase in flight, ignored: ") + cas);
        return;
    }
    achatEnVol_[kind] = true;
    onAchatComplete[kind] = after;
    // The price is kept from the moment of the request, so the spending reported on the reply is
    // not affected by a later price change.
    coutAchat_[kind] = prix;
    auto requete = std::make_shared<PHP_Match3>(cas);
    requete->callback_empty = fin;
    if (!ControllerExternalData::SendAction(requete)) {
        achatEnVol_[kind] = false;
        // Kind 0 alone raises the overlay, in AchatCoupsM3.
        if (kind == 0) ScreenLoader::HideOverlay();
    }
}

void ActionsServeurM3::AchatComplete(int kind) {
    if (kind == 0) ScreenLoader::HideOverlay();
    // The flag and slot are cleared before the continuation runs, so it can start the same
    // purchase again. Spending is reported just for a purchase the server allowed.
    achatEnVol_[kind] = false;
    platform::Delegate<bool> apres = onAchatComplete[kind];
    onAchatComplete[kind] = {};
    const bool ok = ModelPartieMatch3::autorisation_achat;
    if (ok) AppsFlyerIntegration::SendDepenseGem(coutAchat_[kind], kGenresAchat[kind]);
    apres(ok);
}

void ActionsServeurM3::AchatCoupsM3(platform::Delegate<bool> after) {
    ScreenLoader::ShowOverlay();
    achat(0, "achat_coups", after, ModelPartieMatch3::achat_coup_prix,
          Callback::bindStatic<&ActionsServeurM3::AchatCoupsComplete>());
}

void ActionsServeurM3::AchatVieM3(platform::Delegate<bool> after) {
    achat(1, "achat_vie", after, ModelViesM3::cout, Callback::bindStatic<&ActionsServeurM3::AchatVieComplete>());
}

void ActionsServeurM3::ReactivationObjectifM3(platform::Delegate<bool> after) {
    achat(2, "achat_champi", after, ModelChampisM3::cout,
          Callback::bindStatic<&ActionsServeurM3::ReactivationComplete>());
}

void ActionsServeurM3::AchatComplementM3(platform::Delegate<bool> after) {
    achat(3, "achat_complement", after, 0, Callback::bindStatic<&ActionsServeurM3::AchatComplementComplete>());
}

void ActionsServeurM3::ResetToDefaults() {
    CancelAutoSaveM3();
    enVol_.clear();
    onSaveComplete = {};
    majEnAttente_.clear();
    majEnvoyees_.clear();
    creerComplete = {};
    onGainObjectifComplete = {};
    saveWinComplete = {};
    onSauvePerduComplete = {};
    for (auto& a : onAchatComplete) a = {};
    for (bool& v : achatEnVol_) v = false;
    // These repeat the initial values in the class and must change with them. The -1 makes the
    // next AutoSaveM3 start its clock afresh.
    force_save_time_ = 28;
    group_save_time_ = 20;
    _lastSave = -1;
    numeroMaj_ = 0;
}

void ActionsServeurM3::RegisterReplyPart() {
    ReplyReaders::RegisterPart(ReplyReaders::Part::Match3_SaveTimes,
                               [](const platform::Json& s, Utilities::EcrituresDifferees& w) {
                                   const auto* tmax = platform::jsonMember(&s, "temps_max");
                                   const auto* tmin = platform::jsonMember(&s, "temps_min");
                                   // Both times or neither: a reply with one of them missing
                                   // leaves the current pair.
                                   if (!tmax || !tmin) return;
                                   // The numbers are read now and captured by value, so the
                                   // deferred write does not depend on the JSON. The setters clamp
                                   // them: 45 becomes 30 and 0 becomes 1.
                                   w.Ajouter([a = Utilities::TypeFromServer::GetInt(tmax),
                                              b = Utilities::TypeFromServer::GetInt(tmin)] {
                                       SetFORCE_SAVE_TIME(a);
                                       SetGROUP_SAVE_TIME(b);
                                   });
                               });
}
