#include "match3/runtime/ActionsServeurM3.h"

#include <algorithm>
#include <cmath>

#include "app/ScreenLoader.h"
#include "foundation/Logger.h"
#include "foundation/SetTimeout.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/runtime/ControllerM3.h"
#include "net/ControllerExternalData.h"
#include "net/FromMatch3.h"
#include "net/PHP_Match3.h"
#include "net/PHP_Match3_Sauve.h"
#include "net/PHP_Match3_SauveLight.h"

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
    onSaveComplete = after;
    SetTimeout::Remove(timerSave());
    bool force = forceNow;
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
    majEnvoyees_.clear();
    creerComplete = {};
    ModelPartieMatch3::Clear();
}

// --- refresh

void ActionsServeurM3::MajM3(Callback after) {
    if (ModelPartieMatch3::partie_dispo) {
        // Only a save that will really leave, or one already in flight, is waited for.
        if (_vars_save && ControllerM3::CanSave()) SaveNow();
        if (!enVol_.empty()) {
            majEnAttente_.push_back(after);
            return;
        }
    }
    envoyerMaj(after);
}

void ActionsServeurM3::lancerMajEnAttente() {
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
    majEnvoyees_.erase(it);
    apres();
}

// --- new board

void ActionsServeurM3::CreerM3(Callback after) {
    creerComplete = after;
    // The rewarded-video service of this system never reports a video, so
    // the board is asked for at once.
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

void ActionsServeurM3::ResetToDefaults() {
    CancelAutoSaveM3();
    enVol_.clear();
    onSaveComplete = {};
    majEnAttente_.clear();
    majEnvoyees_.clear();
    creerComplete = {};
    force_save_time_ = 28;
    group_save_time_ = 20;
    _lastSave = -1;
    numeroMaj_ = 0;
}
