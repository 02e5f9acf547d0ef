/*
 * Carries a language change from the request to the refreshed screens. ChangeLangue lowers both
 * ready flags, makes LocaleLoaded the parser's listener and starts the load. LocaleLoaded then
 * raises the flags, which runs the one-shot callbacks, and goes on to the lasting langueOK
 * listeners and the view refresh. Flags and lists are static, so they outlive the component.
 */
#include "app/ControllerChargement.h"

#include <algorithm>
#include <memory>

#include "app/GameController.h"
#include "app/LocaleParser.h"
#include "foundation/Logger.h"
#include "net/ControllerExternalData.h"
#include "net/ModelJoueur.h"
#include "net/PHP_ChangeLangue.h"
#include "net/ParamServeur.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

void ControllerChargement::Awake() {
    // The first instance stays; a later one destroys its own game object.
    if (Instance && Instance != this) {
        platform::Engine::current().destroy(&gameObject());
        return;
    }
    Instance = this;
}

void ControllerChargement::OnDestroy() {
    // A duplicate destroyed by Awake also passes here and must not clear the pointer to the kept
    // instance.
    if (Instance == this) Instance = nullptr;
}

void ControllerChargement::SetMinReady(bool value) {
    _minReady = value;
    if (!value || MinReadyEvent.empty()) return;
    // The list is emptied before the calls, so a callback that registers again waits for the next
    // signal instead of changing the vector being walked.
    auto enAttente = std::move(MinReadyEvent);
    MinReadyEvent.clear();
    for (const auto& c : enAttente) c();
}

void ControllerChargement::OnMinReady(const MinReadyEventAction& callback) {
    if (!callback.alive()) return;
    if (_minReady) {
        callback();
        return;
    }
    MinReadyEvent.push_back(callback);
}

// Unlike OnMinReady, this waits for the next SetMinReady(true) even when the texts are ready now.
void ControllerChargement::AddMinReadyEvent(const MinReadyEventAction& callback) { MinReadyEvent.push_back(callback); }

void ControllerChargement::RemoveMinReadyEvent(const MinReadyEventAction& callback) {
    if (auto it = std::find(MinReadyEvent.begin(), MinReadyEvent.end(), callback); it != MinReadyEvent.end())
        MinReadyEvent.erase(it);
}

void ControllerChargement::AddLangueOK(const platform::Callback& listener) {
    if (std::find(langueOK.begin(), langueOK.end(), listener) == langueOK.end()) langueOK.push_back(listener);
}

void ControllerChargement::RemoveLangueOK(const platform::Callback& listener) {
    langueOK.erase(std::remove(langueOK.begin(), langueOK.end(), listener), langueOK.end());
}

void ControllerChargement::PreloadOfflineTexts(std::string datas, platform::Callback after) {
    // Dropping the earlier listeners keeps LocaleLoaded from running for this text, which is why
    // the ready flags stay as they are.
    LocaleParser::RemoveListeners();
    LocaleParser::AddListener(platform::Callback::lambda([after] {
        after();
        GameController::UpdateView();
    }));
    LocaleParser::LoadLocaleSTR(std::move(datas));
}

void ControllerChargement::ChangeLangue(const std::string& langue, bool force, bool maj) {
    if (!force && langue == ModelJoueur::Langue) return;
    if (!ModelJoueur::EstLangueDuJeu(langue)) {
        Logger::LogWarning("[ControllerChargement] ChangeLangue refused a language that is not the game's");
        return;
    }
    Logger::LogError("[ControllerChargement] ChangeLangue", langue, force, maj);
    isLocaleloaded = false;
    // The flags go down before the load starts, so a listener running inside LoadLocale would
    // still leave them raised.
    SetMinReady(false);
    ModelJoueur::Langue = langue;
    LocaleParser::RemoveListeners();
    LocaleParser::AddListener(platform::Callback::bindStatic<&ControllerChargement::LocaleLoaded>());
    LocaleParser::LoadLocale(ParamServeur::URL_TEXTES + langue + ".txt", force);
    if (maj) {
        auto req = std::make_shared<PHP_ChangeLangue>();
        req->langue = langue;
        ControllerExternalData::SendAction(req, false);
    }
}

void ControllerChargement::LocaleLoaded() {
    Logger::LogError("[ControllerChargement] LocaleLoaded");
    isLocaleloaded = true;
    // Start-up waiters run here, before any langueOK listener.
    SetMinReady(true);
    std::vector<platform::Callback> instantane;
    langueOK.erase(std::remove_if(langueOK.begin(), langueOK.end(), [](const auto& c) { return !c.alive(); }),
                   langueOK.end());
    // The copy lets a listener subscribe or unsubscribe during the round; one removed meanwhile is
    // still called this time.
    instantane = langueOK;
    for (const auto& c : instantane) c();
    GameController::UpdateView();
}

void ControllerChargement::ResetForTesting() {
    isLocaleloaded = false;
    _minReady = false;
    MinReadyEvent.clear();
    langueOK.clear();
}
